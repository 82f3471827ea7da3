#pragma once

// The dump of one target into its report and comma-separated file: the
// reserved-area dump of classes 9 to 13, from the report's head to "End of
// LogDump", the drive brought into special mode or special code before its
// logs are read and put back as it was found on every way out; the LES
// dump (report only) of classes 14 to 16.

#include <cstdint>
#include <string>

#include "forms/option_store.h"
#include "logdump/dump_display.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

struct DumpRequest {
    std::string reportPath;
    std::string csvPath;          // empty: no comma-separated file
    bool includeHistory = false;  // the head-history section, where the drive keeps histories
};

// Answers rcOk only when both files were written whole; otherwise the first
// failure, reported: rcNoMemory, rcFileError (a file that cannot be
// created or written), rcLeft (F3 on the Special Code form), or the result
// of the command or section that failed. Special mode and a changed
// definition are undone whatever the outcome; after special code was
// loaded a box asks the operator to cycle the drive's power.
uint16_t LogDumpTarget(AdapterHandle* adapter, DumpDisplay& display, const TargetEntry& entry,
                       const DumpRequest& request, OptionStore& store);
