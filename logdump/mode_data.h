#pragma once

// Mode Sense (6) data as the drive returned it: the 4-byte header, the block
// descriptors (header byte 3 bytes), then pages of 2 + their length byte; a
// subpage (bit 6 of its code byte) has 4 + its 16-bit length in bytes 2-3.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct ModePageSpan {
    size_t offset;   // of the page code byte
    size_t length;   // with the page's two header bytes
};

// The bytes the drive says it returned (mode data length + 1), within the buffer.
size_t ModeDataEnd(std::span<const uint8_t> data);
// Where the pages begin: after the header and the block descriptors, within the data.
size_t ModeFirstPage(std::span<const uint8_t> data);
// The length of the page at the offset, its header included; 0 when its
// length field lies at or past end.
size_t ModePageLength(std::span<const uint8_t> data, size_t at, size_t end);
// The pages that lie wholly within the data, in order; a page that runs
// past the data's end ends the walk.
std::vector<ModePageSpan> ModePages(std::span<const uint8_t> data);
