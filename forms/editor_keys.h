#pragma once

// The keys the editors and dialogs act on, read from the console's DOS key bytes.

#include <cstdint>

enum EditKey : uint8_t {
    editIgnored,        // every other byte
    editCharacter,      // 20h to 7Dh
    editBackspace,
    editTab,
    editEnter,
    editCtrlBackspace,
    editShiftTab,
    editFunction,       // F1 to F10
    editHome,
    editUp,
    editPgUp,
    editLeft,
    editRight,
    editEnd,
    editDown,
    editPgDn,
    editIns,
    editDel,
    editEscape,         // only the help box acts on it; the editors ignore it
};

struct EditorKey {
    EditKey key = editIgnored;
    uint8_t character = 0;   // editCharacter
    int function = 0;        // editFunction: 0 for F1 to 9 for F10
};

// One key: a plain byte, or a prefix byte and its scan code.
EditorKey editorkeyread();

// Keys typed while long work ran, read and dropped: they were meant for that
// work, not for the screen that follows it.
void editorkeysdrop();
