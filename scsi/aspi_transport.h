#pragma once

// The ASPI transport: request blocks built byte for byte, handed to the
// SCSI manager and polled until the manager completes them. The manager
// bounds every request in time, so every wait here ends.

#include <array>
#include <cstdint>

#include "platform/aspi/manager.h"
#include "platform/aspi/srb.h"
#include "scsi/scsi_status.h"

// Executes one CDB. Answers rcOk, rcCommandError (the record says why) or
// rcBadCdbLength (nothing touched). The record is preset to completion 1,
// host and target status 0 and zeroed sense before the block is sent.
uint16_t AspiExecute(ScsiStatus& status, ScsiManager& manager, uint8_t target, uint8_t cdbLength,
                     const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data);

// Host adapter inquiry of the host adapter number setting; the completed
// block is left in block. In debug mode its bytes are printed, then a key
// is awaited. Answers rcOk when it completed without error, else rcCommandError.
uint16_t AspiHostAdapterInquiry(ScsiManager& manager, std::array<uint8_t, srb::kInquirySize>& block);

// Reset SCSI device for a target; the completed block is left in block.
// Answers its status byte.
uint8_t AspiResetDevice(ScsiManager& manager, uint8_t target, std::array<uint8_t, srb::kResetSize>& block);
