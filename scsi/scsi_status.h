#pragma once

#include <array>
#include <cstdint>

// The outcome record of every SCSI command: owned by the caller, filled by
// the transport.
struct ScsiStatus {
    uint16_t completion = 0;     // SrbStatus values: 01h done, 04h done with error, ...
    uint16_t hostStatus = 0;     // HostAdapterStatus values
    uint16_t targetStatus = 0;   // TargetStatus values
    std::array<uint8_t, 32> sense{};
    // Data bytes the command moved, at most its transfer length; what a
    // short answer (host status 12h) did deliver.
    uint32_t transferred = 0;
};
