#pragma once

// The DOS key bytes of a key read from the terminal.

#include <array>
#include <cstdint>

struct DosKey {
    std::array<uint8_t, 2> bytes{};
    int length = 0;    // 0: the key has no DOS form and is dropped
};

// functionKey: code is a curses key code (KEY_F(1), KEY_UP...); otherwise
// code is the typed character (Unicode).
DosKey TerminalKeyToDos(bool functionKey, uint32_t code);
