#pragma once

// What every command builder does after laying out its CDB: check the
// caller's buffer, hand the request to ScsiExecute and turn its answer
// into rcOk, rcCommandError or rcFailed by the builder's result rule.

#include <cstdint>
#include <span>

#include "platform/aspi/srb.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

enum ResultRule : uint8_t {
    resultStandard,              // 0 and 4 as they come, anything else 1
    resultUnderrunAccepted,      // completion 4, host status 12h, target status 0: success
    resultConditionMetAccepted,  // target status 04h: completion 1, success
};

// Applies a result rule to an answer of ScsiExecute.
uint16_t BuilderResult(uint16_t executed, ScsiStatus& status, ResultRule rule);

// Sends a CDB. A data transfer whose length exceeds the buffer is refused
// with rcFailed before anything is sent; the record is not touched then.
uint16_t BuilderSend(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, std::span<const uint8_t> cdb,
                     DirectionCode direction, uint32_t transferLength, std::span<uint8_t> buffer,
                     ResultRule rule = resultStandard);
