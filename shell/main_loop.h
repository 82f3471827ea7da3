#pragma once

// The main screen's run: the menu, F4 rescan, F10 command shell, F3 exit.

#include <cstdint>
#include <string_view>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// How the run ended; the failures are the numbers of "Error Opening Main Screen (n).".
enum MainScreenOutcome : uint8_t {
    mainScreenLeft = 0,
    mainScreenBuildFailed = 1,
    mainScreenNoMenu = 2,
    mainScreenNoOptionField = 3,
};

// Builds the main screen over the scanned table and runs it until the
// operator leaves (or the target fields cannot be rebuilt). A notice (a
// start-up problem) is shown in a message box once the screen is drawn.
MainScreenOutcome MainScreenRun(AdapterHandle* adapter, TargetTable& table, OptionStore& store,
                                std::string_view notice = {});
