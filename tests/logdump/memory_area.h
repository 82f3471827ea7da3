#pragma once

// A drive's reserved area for the walk's tests: sparse blocks (unwritten
// bytes read FFh), directory pointers and rings laid out by the test from
// the layout rules: entries back to back over consecutive blocks.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "logdump/log_walk.h"

class MemoryArea : public LogBlockSource {
public:
    explicit MemoryArea(uint16_t blockSize) : blockSize_(blockSize) {}

    std::vector<uint8_t>& block(uint32_t address)
    {
        return blocks_.try_emplace(address, blockSize_, uint8_t{0xFF}).first->second;
    }
    void clearBlock(uint32_t address) { block(address).assign(blockSize_, 0); }
    void setWord(uint32_t address, size_t offset, uint16_t value)
    {
        block(address)[offset] = static_cast<uint8_t>(value);
        block(address)[offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    // Bytes at a byte position counted from a first block, across blocks.
    void writeBytes(uint32_t first, uint64_t position, std::span<const uint8_t> bytes)
    {
        for (uint8_t b : bytes) {
            block(first + static_cast<uint32_t>(position / blockSize_))[position % blockSize_] = b;
            ++position;
        }
    }

    uint16_t readBlocks(uint32_t first, uint32_t last, std::span<uint8_t> destination) override
    {
        reads.emplace_back(first, last);
        if (failingBlock && *failingBlock >= first && *failingBlock <= last)
            return 4;
        if ((uint64_t{last} - first + 1) * blockSize_ > destination.size())
            return 1;
        for (uint32_t address = first; address <= last; ++address) {
            auto& bytes = block(address);
            std::copy(bytes.begin(), bytes.end(), destination.begin() + (address - first) * blockSize_);
        }
        return 0;
    }

    std::vector<std::pair<uint32_t, uint32_t>> reads;
    std::optional<uint32_t> failingBlock;

private:
    uint16_t blockSize_;
    std::map<uint32_t, std::vector<uint8_t>> blocks_;
};

// Writes a ring the way a drive does: each entry after the last, the next
// slot going back to the first when a whole entry no longer fits.
class RingWriter {
public:
    RingWriter(MemoryArea& area, uint32_t start, uint32_t end, uint16_t blockSize, uint16_t entryLength)
        : area_(area), start_(start), ringBytes_((uint64_t{end} - start + 1) * blockSize), blockSize_(blockSize),
          entryLength_(entryLength)
    {
    }
    // Entry number n (from 1 in writing order) holds n in its first three
    // bytes, then 5Ah.
    void append(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i) {
            area_.writeBytes(start_, position_, EntryBytes(++written_, entryLength_));
            position_ += entryLength_;
            if (position_ + entryLength_ > ringBytes_)
                position_ = 0;
        }
    }
    uint32_t writeBlock() const { return start_ + static_cast<uint32_t>(position_ / blockSize_); }
    uint16_t fill() const { return static_cast<uint16_t>(position_ % blockSize_); }

    static std::vector<uint8_t> EntryBytes(uint32_t n, uint16_t length)
    {
        std::vector<uint8_t> bytes(length, 0x5A);
        for (int i = 0; i < 3 && i < length; ++i)
            bytes[i] = static_cast<uint8_t>(n >> (8 * i));
        return bytes;
    }

private:
    MemoryArea& area_;
    uint32_t start_;
    uint64_t ringBytes_;
    uint16_t blockSize_;
    uint16_t entryLength_;
    uint64_t position_ = 0;
    uint32_t written_ = 0;
};
