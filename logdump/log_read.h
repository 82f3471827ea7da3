#pragma once

// The raw reader of reserved-area blocks every reserved-area section uses,
// and the walk's block source over it.

#include <cstdint>
#include <span>

#include "logdump/log_walk.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "scsi/target_table.h"

// The file the debug mode appends every log read to.
constexpr const char* kRawLogFile = "rawlog.out";

// Reads blocks first to last of the entry's reserved area into the start of
// destination (zeroed first) with the drive-log read. A reversed range ("Read LBA error
// (1)") or one of more than 40000 bytes or more than destination holds
// ("Read LBA error (2)") is refused with a message box: rcFailed. A failed
// read is reported as "Read Diagnostic": rcCommandError. In debug mode every
// read is appended to rawlog.out, with a hex dump of what was read.
uint16_t LogReadBlocks(ScsiStatus& status, AdapterHandle* adapter, const TargetEntry& entry, uint32_t first,
                       uint32_t last, std::span<uint8_t> destination);

class DriveLogSource : public LogBlockSource {
public:
    DriveLogSource(ScsiStatus& status, AdapterHandle* adapter, const TargetEntry& entry)
        : status_(status), adapter_(adapter), entry_(entry)
    {
    }
    uint16_t readBlocks(uint32_t first, uint32_t last, std::span<uint8_t> destination) override
    {
        return LogReadBlocks(status_, adapter_, entry_, first, last, destination);
    }

private:
    ScsiStatus& status_;
    AdapterHandle* adapter_;
    const TargetEntry& entry_;
};
