#pragma once

// The event loop: the focused item's editor runs until a key arrives that
// the form must see; the event names the item the key was pressed in.

#include <cstdint>

#include "forms/screen.h"

enum EventKey : int32_t {
    eventF1 = 0,              // opens the help box (help_box.h); never reaches the form
    eventF2 = 1,
    eventF3 = 2,
    eventF4 = 3,
    eventF5 = 4,
    eventF6 = 5,
    eventF7 = 6,
    eventF8 = 7,
    eventF9 = 8,
    eventF10 = 9,
    eventNext = 12,           // Tab, Down in a field
    eventPrevious = 13,       // Shift+Tab, Up in a field
    eventEnter = 14,
    eventInsertToggle = 24,   // Ins in a field; never reaches the form
    eventDigit = 25,          // a digit in a selection box, in the event's value; never reaches the form
};

struct EventRecord {
    uint16_t kind = 0;     // ItemKind of the item the key was pressed in
    uint16_t status = 0;   // always 0
    uint16_t id = 0;
    int32_t key = 0;       // EventKey
    int32_t value = 0;     // selection box: value of its current entry, -1 without entries;
                           // left as it was for an entry field
};

// Returns with the next event. A screen with no enabled entry field or
// selection box returns at once and leaves the record untouched.
void screengetevent(EventRecord& event, Screen& screen);
// Moves the current entry to index without drawing; rcFailed when it cannot be reached.
ResultCode selectionboxselect(Item& box, int index);
// Cursor and scroll to the start, drawn with focus.
void entryfieldhome(Item& field);
