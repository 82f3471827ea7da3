#pragma once

// ScsiExecute: every SCSI command of the program goes through here to the
// transport chosen by the adapter type setting. It is the start of a
// command, the wait for it and its finish; the exerciser keeps commands
// of several targets in flight at once with the three steps apart.

#include <cstdint>
#include <span>

#include "platform/aspi/srb.h"
#include "platform/result_code.h"
#include "scsi/adapter.h"
#include "scsi/aspi_transport.h"
#include "scsi/scsi_status.h"

// Answers rcOk, rcCommandError, rcBadCdbLength, rcNoMemory, or a transport's
// own codes; data holds exactly transferLength bytes (empty for none).
uint16_t ScsiExecute(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t cdbLength,
                     const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data);

// A command on its way. Its request block stays in place, and the data
// buffer stays the caller's, until ScsiExecuteFinish has answered.
struct ScsiExecution {
    AspiRequest request;
    ScsiManager* manager = nullptr;   // set while the request is in flight there
};

// Starts a command: in debug mode the CDB is printed and a key awaited,
// then the adapter type routes it. Answers rcPending while the SCSI manager
// holds it; any other answer is ScsiExecute's, the record filled.
uint16_t ScsiExecuteStart(ScsiExecution& execution, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                          uint8_t cdbLength, const uint8_t* cdb, DirectionCode direction, uint32_t transferLength,
                          uint8_t* data);
// After rcPending from the start: rcPending while the command is in
// flight, then ScsiExecute's answer, the record filled. It does not poll.
uint16_t ScsiExecuteFinish(ScsiExecution& execution, ScsiStatus& status);
// Polls the SCSI manager until the command in flight is completed.
void ScsiExecuteWait(ScsiExecution& execution);
// One turn of the SCSI manager for every command in flight.
void ScsiExecutePoll(AdapterHandle* adapter);
