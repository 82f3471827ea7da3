#pragma once

// An execute SCSI I/O request block as the transport lays it out.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/aspi/srb.h"

inline std::vector<uint8_t> executeBlock(std::vector<uint8_t> cdb, DirectionCode direction, uint32_t length,
                                         uint8_t target = 2, uint8_t adapter = 0)
{
    std::vector<uint8_t> block(srb::executeSize(cdb.size()), 0);
    block[srb::kCommand] = srbExecuteIo;
    block[srb::kHostAdapter] = adapter;
    block[srb::kFlags] = direction;
    block[srb::kTarget] = target;
    for (int i = 0; i < 4; ++i) {
        block[srb::kDataLength + i] = static_cast<uint8_t>(length >> (8 * i));
    }
    block[srb::kSenseLength] = srb::kSenseBytes;
    block[srb::kCdbLength] = static_cast<uint8_t>(cdb.size());
    std::copy(cdb.begin(), cdb.end(), block.begin() + srb::kCdb);
    return block;
}
