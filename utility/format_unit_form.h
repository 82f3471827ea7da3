#pragma once

// The Format Unit form: one row per SCSI ID with the choice to format the
// drive, its new block length and number of blocks, whether the grown
// defect list is kept and (from drive class 10) a fast format. F2 formats
// every chosen drive at once.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// rcOk when every chosen drive was formatted without a failure, rcLeft
// after F3 (or when no drive was chosen), rcFailed otherwise (a failure
// reported, a row skipped, the watch stopped, or a form that cannot be built).
uint16_t FormatScreen(const TargetTable& table, AdapterHandle* adapter, OptionStore& store);
