#pragma once

// The medium of an emulated disk: only written blocks are stored. A block
// never written reads as a pattern made of its LBA; Write Same over a range
// is kept as one extent, so a whole-medium fill costs one record.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

class SparseMedium {
public:
    explicit SparseMedium(uint32_t blockLength) : blockLength_(blockLength) {}

    uint32_t blockLength() const { return blockLength_; }
    // Forgets every block (format); the new length applies from now on.
    void clear(uint32_t blockLength);

    // block holds blockLength bytes.
    void read(uint32_t lba, std::span<uint8_t> block) const;
    void write(uint32_t lba, std::span<const uint8_t> block);
    void fill(uint32_t lba, uint32_t count, std::span<const uint8_t> block);
    size_t storedBlocks() const { return blocks_.size(); }

private:
    struct Extent {
        uint32_t first = 0;
        uint32_t count = 0;
        std::vector<uint8_t> block;
    };

    uint32_t blockLength_;
    std::map<uint32_t, std::vector<uint8_t>> blocks_;
    std::vector<Extent> extents_;   // newest last; a stored block is newer than every extent
};

// The bytes of a never written block: its LBA, big-endian, over and over.
void MediumPattern(uint32_t lba, std::span<uint8_t> block);
