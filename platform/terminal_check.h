#pragma once

// Whether the program can take the terminal it is started on.

#include <string>

// The line that says why full screen cannot be had while the operator types
// on a terminal: standard output is no terminal, or the terminal type (TERM)
// is unknown or cannot place the cursor. Empty when full screen can be had,
// and when standard input is no terminal (keys from a pipe or a file).
std::string TerminalRefusal();
