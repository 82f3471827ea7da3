#include "logdump/log_read.h"

#include <algorithm>
#include <string>

#include "forms/message_box.h"
#include "report/result_report.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/debug_dump.h"
#include "scsi/program_settings.h"

uint16_t LogReadBlocks(ScsiStatus& status, AdapterHandle* adapter, const TargetEntry& entry, uint32_t first,
                       uint32_t last, std::span<uint8_t> destination)
{
    if (last < first) {
        failurebox("Read LBA error (1)");
        return rcFailed;
    }
    uint64_t blocks = uint64_t{last} - first + 1;
    uint64_t bytes = blocks * entry.layout.blockSize;
    if (bytes > kLogBufferSize || bytes > destination.size()) {
        failurebox("Read LBA error (2)");
        return rcFailed;
    }
    auto into = destination.first(static_cast<size_t>(bytes));
    std::fill(into.begin(), into.end(), uint8_t{0});   // a short answer leaves no earlier bytes
    uint16_t result = ScsiReadDriveLog(status, adapter, entry, first, static_cast<uint16_t>(blocks), into);
    bool debug = Settings().debugMode != 0;
    if (result != rcOk) {
        ScsiErrorReport(status, "Read Diagnostic");
        if (debug)
            DebugDumpAppend(kRawLogFile, DosFormat("\nlba=%08X  Blocks=%d *** command failed ***\n", first, int(blocks)));
        return rcCommandError;
    }
    if (debug)
        DebugDumpAppend(kRawLogFile, DosFormat("\nlba=%08X  Blocks=%d\n", first, int(blocks)) + DebugDumpText(into));
    return rcOk;
}
