#pragma once

// F5 (Load) and F6 (Save) of the generic page screen: the file name asked
// for over the screen, then MODEFILE.DAT read into the held data or
// written from it. A file that cannot be used is said in a message box
// and changes nothing; the name is remembered once the file was used.

#include "forms/option_store.h"
#include "modepages/mode_data.h"

enum ModeFileWay : uint8_t {
    modeFileIn,    // Load
    modeFileOut,   // Save
};

// True when the file was read into the held data or written from it.
bool ModeFileExchange(OptionStore& store, ModeSensed& held, ModeFileWay way);
