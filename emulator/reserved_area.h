#pragma once

// The reserved area of an emulated drive: blocks of the drive's log block
// size addressed by 32-bit block addresses. Only written blocks are kept; a
// block never written reads as FFh bytes, as erased log space does.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

constexpr uint8_t kErasedByte = 0xFF;

class ReservedArea {
public:
    explicit ReservedArea(uint16_t blockSize) : blockSize_(blockSize) {}

    uint16_t blockSize() const { return blockSize_; }
    // Copies blocks first, first + 1, ... into out (a whole number of blocks).
    void read(uint32_t first, std::span<uint8_t> out) const;
    // Writes bytes from byte offset of block first on, across block boundaries.
    void write(uint32_t first, size_t offset, std::span<const uint8_t> bytes);
    // Erases count blocks from first.
    void erase(uint32_t first, uint32_t count);
    size_t storedBlocks() const { return blocks_.size(); }

private:
    std::vector<uint8_t>& block(uint32_t address);

    uint16_t blockSize_;
    std::map<uint32_t, std::vector<uint8_t>> blocks_;
};
