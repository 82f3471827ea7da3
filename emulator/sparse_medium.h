#pragma once

// The medium of an emulated disk. Written blocks live in a scratch file on
// disk (block n at n x block length), with a second one marking which
// blocks were written, so that the program's memory stays the same however
// much is written. A block never written reads as a pattern made of its
// LBA; Write Same over a range is kept as one extent, so a whole-medium
// fill costs one record.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/scratch_file.h"

class SparseMedium {
public:
    explicit SparseMedium(uint32_t blockLength) : blockLength_(blockLength) {}

    uint32_t blockLength() const { return blockLength_; }
    // Forgets every block (format); the new length applies from now on.
    void clear(uint32_t blockLength);

    // blocks holds whole blocks from lba. Each answers false when the
    // scratch files cannot be read or written (the drive reports a medium
    // error).
    bool read(uint32_t lba, std::span<uint8_t> blocks) const;
    bool write(uint32_t lba, std::span<const uint8_t> blocks);
    bool fill(uint32_t lba, uint32_t count, std::span<const uint8_t> block);

private:
    struct Extent {
        uint32_t first = 0;
        uint32_t count = 0;
        std::vector<uint8_t> block;
    };

    // Marks the blocks as written (on) or not.
    bool mark(uint32_t lba, uint64_t count, bool on);
    void readUnwritten(uint32_t lba, std::span<uint8_t> block) const;

    uint32_t blockLength_;
    ScratchFile blocks_;
    ScratchFile written_;           // bit n % 8 of byte n / 8: block n is in blocks_
    std::vector<Extent> extents_;   // newest last; a written block is newer than every extent
};

// The bytes of a never written block: its LBA, big-endian, over and over.
void MediumPattern(uint32_t lba, std::span<uint8_t> block);
