#pragma once

// The rows of the Log Dump form as its F2 and F4 see them: which targets
// are dumped, and the ids of each row's items and of the form's own.

#include <cstdint>

#include "forms/form_run.h"
#include "forms/option_store.h"
#include "forms/screen_definition.h"
#include "logdump/log_process.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// Row kinds beside rowUsable (a drive that is dumped) and rowUnusable.
constexpr uint8_t rowWithHistory = 4;      // the drive keeps head histories: include choice and comma-separated file
constexpr uint8_t rowWithoutHistory = 8;   // a report alone (the LES dump)

uint8_t LogDumpRowKindOf(const TargetEntry& entry);

// Row t: the dump choice and the report file at LogDumpRowId(t), the include
// choice and the comma-separated file at LogDumpRowId(t) + 1.
constexpr uint16_t LogDumpRowId(int target) { return static_cast<uint16_t>(100 * (target + 1)); }
constexpr uint16_t kCsvItemOffset = 1;

enum LogDumpItem : uint16_t {
    legendDumpLogs = 8,
    legendExit = 9,
    fieldDirectory = 1700,
    statusTarget = 10003,   // beside the walk's status lines 10000 to 10002
};

enum DumpChoice : int16_t { choiceNo = 0, choiceYes = 1 };

// F2: the chosen rows' files checked (none chosen, two of one name, one
// that exists), then every chosen target dumped.
FormAnswer LogDumpPass(Screen& screen, const TargetTable& table, AdapterHandle* adapter, OptionStore& store);
