#pragma once

// The SCSI manager the ASPI transport hands its request blocks to. The
// transport zero-fills and fills a block (platform/aspi/srb.h), calls send,
// then calls poll until the block's status byte leaves 00h. A manager
// completes a block by writing host adapter status, target status and the
// sense area, and the status byte last. The data buffer travels beside the
// block: a 64-bit address does not fit the block's pointer field.

#include <cstdint>
#include <span>

class ScsiManager {
public:
    virtual ~ScsiManager() = default;
    // The block (and the data buffer) stay in place until completed.
    virtual void send(std::span<uint8_t> block, std::span<uint8_t> data) = 0;
    // Moves work on; may wait briefly (at most 10 ms) for a device.
    virtual void poll() = 0;
};
