#pragma once

// How a DOS text colour pair looks on a terminal.

#include <cstdint>

struct TerminalLook {
    bool colour = true;      // false: attributes only
    short foreground = 7;    // terminal colour number
    short background = 0;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
};

// Monochrome when the terminal has fewer than 8 colours or NO_COLOR is set
// (to anything but an empty string).
bool TerminalIsMonochrome(int terminalColours, const char* noColour);

// foreground 0-15, background 0-7. Bright foregrounds use colours 8-15 where
// the terminal has 16, bold where it has 8. Without colour a pair looks as on
// a monochrome display: bright is bold, blue on black underlined, black on
// grey reverse video, everything else plain.
TerminalLook TerminalLookFor(uint8_t foreground, uint8_t background, int terminalColours, bool monochrome);
