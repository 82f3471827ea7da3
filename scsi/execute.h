#pragma once

// ScsiExecute: every SCSI command of the program goes through here to the
// transport chosen by the adapter type setting.

#include <cstdint>
#include <span>

#include "platform/aspi/srb.h"
#include "platform/result_code.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

// Answers rcOk, rcCommandError, rcBadCdbLength, rcNoMemory, or a transport's
// own codes; data holds exactly transferLength bytes (empty for none).
uint16_t ScsiExecute(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t cdbLength,
                     const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data);
