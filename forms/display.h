#pragma once

// Drawing helpers of the form library, also used by forms that draw directly.

#include <cstdint>
#include <string_view>

#include "platform/console.h"

// The text, then blanks up to width cells (at most 83), at the cursor in the current colours.
void textwrite(std::string_view text, int width);
// Row in 7 on 0: 79 blanks, so that the last cell of row 25 is never written.
void lineclear(int row);
void areafill(int foreground, int background, int column, int row, int width, int rows);
// The text on the row from column (80 - length) / 2, in the current colours.
void textcentred(std::string_view text, int row);

// The display as it stands (cells, cursor, current colours), to be put back
// after something drawn over it.
struct DisplaySnapshot {
    ConsoleScreen screen;
    int foreground = 7;
    int background = 0;
};
DisplaySnapshot displaysave();
void displayrestore(const DisplaySnapshot& saved);
