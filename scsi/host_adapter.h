#pragma once

// The ASPI services beside command execution, used like command builders.

#include <cstdint>

#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

// The host's usual SCSI ID, answered when the host adapter cannot tell its own.
constexpr uint8_t kUsualHostId = 7;
// The ID the stand-alone transport and the Quillet controller report as the
// host: the controller's own ID 7 is a drive's (channel 1, device 0).
constexpr uint8_t kHighestHostId = 15;

// The SCSI ID the bus scan marks as the host: for ASPI the host adapter
// inquiry's answer (7 when the inquiry fails), 15 for the stand-alone file
// and the Quillet controller, 7 for every other transport.
uint8_t ScsiHostAdapterId(AdapterHandle* adapter);

// Resets a target, then sends it Test Unit Ready (whose result is not used)
// to absorb the unit attention. Answers rcOk when the reset completed
// without error; otherwise rcCommandError with the reset's status, host
// adapter status and target status in the record. The stand-alone file
// accepts a reset; transports without a device reset answer as an
// unavailable transport does, so no reset is reported that did not happen.
uint16_t ScsiResetDevice(ScsiStatus& status, AdapterHandle* adapter, uint8_t target);
