#pragma once

// DOS key bytes. A plain key is one byte; an extended key is the prefix
// 00h (or E0h) followed by one of the scan codes below.

#include <cstdint>

enum KeyByte : uint8_t {
    keyBackspace = 0x08,
    keyTab = 0x09,
    keyEnter = 0x0D,
    keyEscape = 0x1B,
    keyCtrlBackspace = 0x7F,
};

enum ScanCode : uint8_t {
    scanShiftTab = 0x0F,
    scanF1 = 0x3B,
    scanF2 = 0x3C,
    scanF3 = 0x3D,
    scanF4 = 0x3E,
    scanF5 = 0x3F,
    scanF6 = 0x40,
    scanF7 = 0x41,
    scanF8 = 0x42,
    scanF9 = 0x43,
    scanF10 = 0x44,
    scanHome = 0x47,
    scanUp = 0x48,
    scanPgUp = 0x49,
    scanLeft = 0x4B,
    scanRight = 0x4D,
    scanEnd = 0x4F,
    scanDown = 0x50,
    scanPgDn = 0x51,
    scanIns = 0x52,
    scanDel = 0x53,
};
