#pragma once

// One OXB/KTL history of the reserved area: a ring of entries back to back
// from offset 0 of its blocks (first to last, read in one piece), without
// regard to block boundaries; the drive writes the next entry at the write
// point W = (write block - first block) x block size + fill.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scsi/target_table.h"

constexpr int kHistoryCount = 6;

struct HistoryCursor {
    uint16_t first = 0;        // blocks from the log base address
    uint16_t last = 0;
    uint16_t writeBlock = 0;
    uint16_t fill = 0;         // byte offset in the write block just past the newest entry
    uint16_t entryLength = 0;
};

// History t's cursor from the four tables of directory block 2.
HistoryCursor HistoryCursorOf(const DriveLogLayout& layout, std::span<const uint8_t> directory2, int history);

// Bytes of the history's blocks, first to last.
uint32_t HistoryAreaBytes(const HistoryCursor& cursor, uint16_t blockSize);

// Why the ring cannot be walked (write block outside first to last, the
// write point past the area, no entry length), or an empty text.
std::string HistoryProblem(const HistoryCursor& cursor, uint16_t blockSize);

// Offsets of the entries in the area, newest first: from the write point
// down to offset 0, then, when the ring has wrapped, from the last whole
// slot down to the write point; never more entries than the area's slots.
// The ring has not wrapped when the last whole slot and the two bytes after
// it (those within the area) are all FFh.
std::vector<uint32_t> HistoryEntries(const HistoryCursor& cursor, uint16_t blockSize, std::span<const uint8_t> area);
