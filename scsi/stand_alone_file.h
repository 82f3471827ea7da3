#pragma once

// The stand-alone file, byte for byte, as the stand-alone transport reads
// it and the drive recorder writes it.
//
// File layout (big-endian): bytes 0-1 area size n (1 to 32767), 2-5 single
// selector, 6-9 base selector, then answer areas of n bytes each from byte
// 10: 0 standard Inquiry, 1 Inquiry page 03h, 2 Mode Sense data (its block
// descriptor, bytes 4-11, also answers Read Capacity: the block count less
// one as the last LBA, the block length), 3 drive memory from 200h, 4 drive
// memory from 300h, 5 drive log of the single selector, 6 + k drive log of
// the base selector + k, up to the end of the file. A read longer than n
// runs on into the following areas. Memory is read by byte address: the
// word at address a is the bytes at a and a + 1, so a memory area holds the
// 257 bytes from its first address (its last word, 2FFh or 3FFh, whole).

#include <cstdint>

namespace standalone {
constexpr uint64_t kHeaderSize = 10;
constexpr uint64_t kInquiryArea = 0;
constexpr uint64_t kPage03Area = 1;
constexpr uint64_t kModeSenseArea = 2;
constexpr uint64_t kMemory200Area = 3;
constexpr uint64_t kMemory300Area = 4;
constexpr uint64_t kSingleLogArea = 5;
constexpr uint64_t kFirstBaseLogArea = 6;
constexpr uint64_t kBlockDescriptorInArea = 4;   // Mode Sense bytes 4 to 11
constexpr uint32_t kMemoryFirst = 0x200;
constexpr uint32_t kMemoryHalf = 0x300;
constexpr uint32_t kMemoryEnd = 0x400;
// What the recorded answers are: Inquiry page 03h, drive memory by Read Buffer mode 1 of buffer F2h.
constexpr uint8_t kPage03 = 0x03;
constexpr uint8_t kMemoryReadMode = 0x01;
constexpr uint8_t kMemoryBuffer = 0xF2;

// Byte offset of an answer area in a file of the given area size.
constexpr uint64_t AreaOffset(uint64_t area, uint64_t areaSize)
{
    return kHeaderSize + area * areaSize;
}
} // namespace standalone
