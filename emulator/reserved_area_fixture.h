#pragma once

// Lays out the logs of a reserved area from a description of their entries:
// directory block 0 at the directory address points (16-bit block numbers
// from the base address, little-endian) at directory blocks 1 and 2; every
// log pointer is a 16-bit word at a place in one of the three directory
// blocks. A ring holds its entries back to back from its first block,
// across block boundaries, wrapping to the start when full; FFh bytes follow
// the newest entry until the ring has wrapped. An indexed log holds its
// entries from byte 2 of its one block, and its fill place holds the slot
// of the newest entry (FFh: none). A head history is a ring of entries back
// to back from its first block; four words in directory block 2 name its
// first, last and write block and the fill (the byte offset in the write
// block just past the newest entry).

#include <cstdint>
#include <vector>

#include "emulator/reserved_area.h"

// A byte offset in directory block 0, 1 or 2.
struct DirectoryPlace {
    uint8_t block = 0;
    uint16_t offset = 0;
};

enum LogLayoutKind : uint8_t {
    logRing,           // end pointer from the base address
    logIndexed,        // one block; the fill place holds an 8-bit slot
    logEndFromStart,   // end pointer counted from the first block
};

struct LogFixture {
    LogLayoutKind kind = logRing;
    DirectoryPlace start;       // first block
    DirectoryPlace write;       // block of the next entry (rings)
    DirectoryPlace fill;        // byte offset of the next entry in it, or the slot
    DirectoryPlace end;         // last block (rings)
    uint16_t entryLength = 0;
    uint16_t firstBlock = 0;    // from the base address
    uint16_t blockCount = 1;
    std::vector<std::vector<uint8_t>> entries;   // oldest first, entryLength bytes each
};

// A head history: entries in slots from offset 0 of its blocks, wrapping to
// slot 0 when full. With writeAtEnd a full ring's write point stays after
// its last whole slot until the next entry is written.
struct HistoryFixture {
    DirectoryPlace first, last, write, fill;   // the history's words in directory block 2
    uint16_t entryLength = 0;
    uint16_t firstBlock = 0;    // from the base address
    uint16_t blockCount = 1;
    bool writeAtEnd = false;
    std::vector<std::vector<uint8_t>> entries;   // oldest first, entryLength bytes each
};

// Bytes at a byte offset of a directory block (counters, state bytes).
struct DirectoryBytes {
    DirectoryPlace place;
    std::vector<uint8_t> bytes;
};

struct ReservedAreaFixture {
    uint32_t baseAddress = 0;
    uint32_t directoryAddress = 0;
    uint16_t directory1Block = 1;           // from the base address
    uint16_t directory2Block = 2;
    uint16_t directory1PointerOffset = 0;   // in directory block 0
    uint16_t directory2PointerOffset = 0;
    std::vector<LogFixture> logs;
    std::vector<HistoryFixture> histories;
    std::vector<DirectoryBytes> directoryBytes;
    // Blocks from the base address whose pointers go into directory block 0
    // (state blocks, reference blocks), each with its bytes from offset 0.
    struct PointedBlock {
        uint16_t pointerOffset = 0;
        uint16_t block = 0;
        std::vector<uint8_t> bytes;
    };
    std::vector<PointedBlock> pointedBlocks;
    int markerLog = -1;   // the log of logs that error log markers are appended to; -1 none

    // The bytes of the block whose pointer lies at pointerOffset of
    // directory block 0 (the state bytes a test sets); none: nullptr.
    std::vector<uint8_t>* pointedBytes(uint16_t pointerOffset);
};

void LayOutReservedArea(ReservedArea& area, const ReservedAreaFixture& fixture);
