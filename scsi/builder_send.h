#pragma once

// What every command builder does after laying out its CDB: check the
// caller's buffer, hand the request to ScsiExecute and turn its answer
// into rcOk, rcCommandError or rcFailed by the builder's result rule.

#include <cstdint>
#include <span>

#include "platform/aspi/srb.h"
#include "scsi/adapter.h"
#include "scsi/execute.h"
#include "scsi/scsi_status.h"

enum ResultRule : uint8_t {
    resultStandard,              // 0 and 4 as they come, anything else 1
    resultUnderrunAccepted,      // completion 4, host status 12h, target status 0: success
    resultConditionMetAccepted,  // target status 04h: completion 1, success
};

// Applies a result rule to an answer of ScsiExecute.
uint16_t BuilderResult(uint16_t executed, ScsiStatus& status, ResultRule rule);

// A builder's command from its start to its answer. It stays in place, and
// so do the caller's record and buffer, until BuilderComplete answers.
struct ScsiCommand {
    ScsiExecution execution;
    ResultRule rule = resultStandard;
    uint16_t answer = rcPending;   // the builder's answer once known
};

// Starts a CDB. A data transfer whose length exceeds the buffer is refused
// with rcFailed before anything is sent; the record is not touched then.
// Answers rcPending while the command is in flight, else the builder's answer.
uint16_t BuilderStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                      std::span<const uint8_t> cdb, DirectionCode direction, uint32_t transferLength,
                      std::span<uint8_t> buffer, ResultRule rule = resultStandard);
// rcPending while the command is in flight, then the builder's answer
// (the same on every later call). It does not poll.
uint16_t BuilderComplete(ScsiCommand& command, ScsiStatus& status);
// Polls until a started command has its answer.
uint16_t BuilderWait(ScsiCommand& command, ScsiStatus& status);

// Sends a CDB and waits for its answer: BuilderStart, then BuilderWait.
uint16_t BuilderSend(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, std::span<const uint8_t> cdb,
                     DirectionCode direction, uint32_t transferLength, std::span<uint8_t> buffer,
                     ResultRule rule = resultStandard);
