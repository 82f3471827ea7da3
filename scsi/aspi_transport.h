#pragma once

// The ASPI transport: request blocks built byte for byte, handed to the
// SCSI manager and polled until the manager completes them. The manager
// bounds every request in time, so every wait here ends.

#include <array>
#include <cstdint>
#include <span>

#include "platform/aspi/manager.h"
#include "platform/aspi/srb.h"
#include "scsi/scsi_status.h"

// The request block of one CDB: it stays in place from AspiStart until the
// manager has completed it.
struct AspiRequest {
    std::array<uint8_t, srb::executeSize(12)> storage;
    uint8_t cdbLength = 0;
    uint32_t transferLimit = 0;   // the most the record may say moved: 0 without a buffer
    std::span<uint8_t> block() { return std::span<uint8_t>(storage.data(), srb::executeSize(cdbLength)); }
};

// Builds the block of one CDB and hands it to the manager. Answers rcOk
// (sent) or rcBadCdbLength (nothing sent).
uint16_t AspiStart(AspiRequest& request, ScsiManager& manager, uint8_t target, uint8_t cdbLength, const uint8_t* cdb,
                   DirectionCode direction, uint32_t transferLength, uint8_t* data);
// True until the manager has written the block's status byte.
inline bool AspiPending(const AspiRequest& request) { return request.storage[srb::kStatus] == srbPending; }
// Polls the manager until the request is completed, with the busy character.
void AspiWait(AspiRequest& request, ScsiManager& manager);
// The answer of a completed request: rcOk, or rcCommandError with the
// record saying why. The record is set whole: completion 1, host and
// target status 0 and zeroed sense unless the block says otherwise, and
// the bytes moved.
uint16_t AspiFinish(AspiRequest& request, ScsiStatus& status);

// Host adapter inquiry of the host adapter number setting; the completed
// block is left in block. In debug mode its bytes are printed, then a key
// is awaited. Answers rcOk when it completed without error, else rcCommandError.
uint16_t AspiHostAdapterInquiry(ScsiManager& manager, std::array<uint8_t, srb::kInquirySize>& block);

// Reset SCSI device for a target; the completed block is left in block.
// Answers its status byte.
uint8_t AspiResetDevice(ScsiManager& manager, uint8_t target, std::array<uint8_t, srb::kResetSize>& block);
