#pragma once

#include <array>
#include <cstdint>

// The answers of a command as every layer names them: the SCSI manager's
// completion, the host adapter's status and the target's status byte. This
// header holds names only, so the SCSI manager below scsi/ shares it.

// The completion: the request block's status byte (offset 01h).
enum SrbStatus : uint8_t {
    srbPending = 0x00,
    srbDone = 0x01,
    srbAborted = 0x02,
    srbDoneWithError = 0x04,
    srbInvalidRequest = 0x80,
    srbInvalidHostAdapter = 0x81,
    srbNoDevice = 0x82,
};

// Host adapter status (offset 18h).
enum HostAdapterStatus : uint8_t {
    hostOk = 0x00,
    hostSelectionTimeout = 0x11,
    hostDataOverUnderrun = 0x12,
    hostUnexpectedBusFree = 0x13,
    hostPhaseSequenceFailure = 0x14,
};

// SCSI status byte of the target (offset 19h).
enum TargetStatus : uint8_t {
    targetGood = 0x00,
    targetCheckCondition = 0x02,
    targetConditionMet = 0x04,
    targetBusy = 0x08,
    targetReservationConflict = 0x18,
};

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
