#pragma once

// The generic page screen: the current page of the held data byte by byte
// over the second mode screen, one field a byte ("0x%02X"), at most 40
// bytes at a time, the rows scrolling with the focus. F7/F8 walk the
// pages, F4 selects, F5/F6 load and save MODEFILE.DAT, F3 leaves. The
// fields go back into the held data after every key.

#include <cstdint>
#include <functional>

#include "forms/option_store.h"
#include "modepages/mode_data.h"
#include "scsi/adapter.h"

enum ModeGenericEnd : uint8_t {
    modeGenericLeft,       // F3, or F3 on the Select Screen
    modeGenericSelected,   // the select went through
    modeGenericBack,       // a select refused or failed: back to the second mode screen
    modeGenericNoScreen,   // the screen could not be built
};

struct ModeGenericVisit {
    AdapterHandle* adapter;
    OptionStore& store;
    ModeSensed& held;
    std::function<int()> target;       // the second mode screen's target field
    std::function<void()> under;       // draws the second mode screen
};

ModeGenericEnd ModeGenericRun(const ModeGenericVisit& visit);
