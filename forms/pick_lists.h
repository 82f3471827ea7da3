#pragma once

// Pick lists drawn over the calling form, which redraws itself afterwards.

#include <string>

// A row of the IDs 0 to 15 at (column, row); Left and Right move, Enter
// takes one. result receives its text ("0" when the list cannot be built).
void targetidpick(std::string& result, int column, int row);

// text holds a pattern ("*.*" when empty: every file) and receives the path
// of the chosen file: the pattern's directory as typed and the full name.
// It becomes empty when no regular file matches or the list cannot be built.
// A single match is taken without showing anything.
void filenamepick(std::string& text, int column, int row);
