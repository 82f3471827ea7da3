#pragma once

// The Log Dump form, menu entry 7: one row per SCSI ID with the Dump?
// choice and the report file of each drive that can be dumped, the
// include-history choice and the comma-separated file where the drive keeps
// histories, and the directory of the files. F2 dumps every chosen drive,
// F4 names the files after the drives' serial numbers.

#include <cstdint>
#include <memory>

#include "forms/option_store.h"
#include "forms/screen.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// rcOk when a dump ran and every chosen target was dumped whole (the options
// saved), rcLeft after F3 (saved) or F2 with no target chosen, rcFailed when
// the form cannot be built.
uint16_t LogDumpRun(const TargetTable& table, AdapterHandle* adapter, OptionStore& store);

// The form built from the target table and filled from the store; nullptr
// when an item cannot be made.
std::unique_ptr<Screen> LogDumpBuildScreen(const TargetTable& table, OptionStore& store);

// The rows' choices and file names and the directory (under "DumpLDir" and
// "DumpCSVDir") put back into the store.
void LogDumpSaveOptions(OptionStore& store, Screen& screen, const TargetTable& table);
