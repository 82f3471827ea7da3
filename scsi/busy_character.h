#pragma once

// The busy character at row 1, column 1 while a command is polled.

#include <cstdint>

// Draws the character for a poll count (bits 10 and 11 choose "|/-\"),
// black on green. The cursor and the current colours are kept.
void BusyCharacterShow(uint16_t pollCount);
// Draws the character of a step (0-3: "|/-\") in the colours given.
void BusyCharacterDraw(unsigned step, int foreground, int background);
// A blank on black in its place.
void BusyCharacterErase();
