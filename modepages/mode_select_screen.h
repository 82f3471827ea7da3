#pragma once

// F4 of the page editor's screens: the held data checked for a select,
// the Select Screen over the form asking whether the drive saves the
// page, then Mode Select. Refusals and failures are reported here.

#include <cstdint>
#include <functional>

#include "forms/option_store.h"
#include "modepages/mode_data.h"
#include "modepages/mode_select.h"
#include "scsi/adapter.h"

enum ModeSelectEnd : uint8_t {
    modeSelectSent,      // the drive took the list
    modeSelectAborted,   // F3 on the Select Screen: the editor ends as after its own F3
    modeSelectNotSent,   // refused or failed, reported; the screen stays
};

struct ModeSelectRequest {
    AdapterHandle* adapter;
    OptionStore& store;
    const ModeSensed& held;
    int target;                    // the target field's ID, -1 for none
    const ModePageForm* form;      // nullptr: the held bytes as they stand
    ModeItemReader read;
    std::function<void()> under;   // draws what the Select Screen stands over
};

// refusedId: the field whose value was refused, for the focus (0 for none).
ModeSelectEnd ModeSelectRun(const ModeSelectRequest& request, uint16_t& refusedId);
