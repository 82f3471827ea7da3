#include "logdump/log_cursor.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "platform/result_code.h"

namespace {

constexpr uint8_t kEmptySlot = 0xFF;
constexpr uint16_t kIndexedHeader = 2;   // an indexed log's entries begin at offset 2

// A pointer of a descriptor: offset into one of the directory blocks.
bool PointerWord(const LogWalk& walk, uint16_t buffer, uint16_t offset, uint16_t& value)
{
    if (buffer >= kDirectoryBlockCount || offset + 2u > walk.layout.blockSize)
        return false;
    value = ReadLe16(walk.buffers.directory[buffer].data() + offset);
    return true;
}

uint64_t WritePosition(const LogWalk& walk, const LogCursor& cursor)
{
    return uint64_t{cursor.writeBlock - cursor.start} * walk.layout.blockSize + cursor.fill;
}

uint64_t RingBytes(const LogWalk& walk, const LogCursor& cursor)
{
    return (uint64_t{cursor.end - cursor.start} + 1) * walk.layout.blockSize;
}

uint64_t Capacity(const LogWalk& walk, const LogCursor& cursor)
{
    return RingBytes(walk, cursor) / cursor.entryLength;
}

uint32_t ChunkLimit(const LogWalk& walk)
{
    return kLogBufferSize / walk.layout.blockSize;
}

// Reads blocks relative to the start block into the log buffer.
uint16_t ReadChunk(LogWalk& walk, LogCursor& cursor, uint64_t first, uint64_t last)
{
    cursor.chunkBlocks = 0;
    uint16_t result = walk.source.readBlocks(cursor.start + static_cast<uint32_t>(first),
                                             cursor.start + static_cast<uint32_t>(last), walk.buffers.log);
    if (result != rcOk)
        return result;
    cursor.chunkStart = cursor.start + static_cast<uint32_t>(first);
    cursor.chunkBlocks = static_cast<uint32_t>(last - first + 1);
    return rcOk;
}

bool EntryHeld(const LogWalk& walk, const LogCursor& cursor)
{
    uint64_t held = uint64_t{cursor.chunkStart - cursor.start} * walk.layout.blockSize;
    return cursor.chunkBlocks != 0 && cursor.entryPosition >= held &&
           cursor.entryPosition + cursor.entryLength <= held + uint64_t{cursor.chunkBlocks} * walk.layout.blockSize;
}

// Brings the current entry into the log buffer: a chunk that ends with the
// block of the entry's last byte and reaches back as far as the buffer
// holds, not below the part of the ring being walked.
uint16_t LoadEntry(LogWalk& walk, LogCursor& cursor)
{
    if (EntryHeld(walk, cursor))
        return logEntryReady;
    uint32_t blockSize = walk.layout.blockSize;
    uint64_t last = (cursor.entryPosition + cursor.entryLength - 1) / blockSize;
    uint64_t lowest = cursor.olderPart ? cursor.writeBlock - cursor.start : 0;
    uint64_t first = last + 1 > ChunkLimit(walk) ? last + 1 - ChunkLimit(walk) : 0;
    first = std::max(first, lowest);
    if (cursor.entryPosition / blockSize < first || last > cursor.end - cursor.start)
        return rcFailed;
    uint16_t result = ReadChunk(walk, cursor, first, last);
    return result == rcOk ? uint16_t{logEntryReady} : result;
}

// Moves to the last whole entry of a wrapped ring.
uint16_t JumpToRingEnd(const LogWalk& walk, LogCursor& cursor)
{
    uint64_t capacity = Capacity(walk, cursor);
    if (!cursor.wrapped || capacity == 0)
        return rcFailed;
    cursor.entryPosition = (capacity - 1) * cursor.entryLength;
    cursor.olderPart = true;
    return cursor.entryPosition >= WritePosition(walk, cursor) ? rcOk : rcFailed;
}

} // namespace

uint16_t LogOpen(const LogWalk& walk, LogCursor& cursor, uint16_t logIndex)
{
    cursor = LogCursor{};
    cursor.logIndex = logIndex;
    const DriveLogLayout& layout = walk.layout;
    if (logIndex >= kLogCount || layout.blockSize == 0 || layout.blockSize > kDirectoryBufferSize)
        return logPointersBad;
    const LogDescriptor& log = layout.logs[logIndex];
    cursor.entryLength = log.entryLength;
    uint16_t start = 0;
    if (!PointerWord(walk, log.startBuffer, log.startOffset, start))
        return logPointersBad;
    cursor.start = layout.baseAddress + start;
    if ((log.flags & logFlagIndexed) != 0) {
        uint16_t slotWord = 0;
        if (!PointerWord(walk, log.fillBuffer, log.fillOffset, slotWord))
            return logPointersBad;
        uint8_t slot = static_cast<uint8_t>(slotWord & 0xFF);
        uint32_t fill = slot == kEmptySlot ? kIndexedHeader : log.entryLength * (slot + 1u) + kIndexedHeader;
        if (fill > layout.blockSize)
            return logPointersBad;
        cursor.fill = static_cast<uint16_t>(fill);
        cursor.end = cursor.start;
        cursor.writeBlock = cursor.start;
    } else {
        uint16_t fill = 0, write = 0, end = 0;
        if (!PointerWord(walk, log.fillBuffer, log.fillOffset, fill) ||
            !PointerWord(walk, log.writeBuffer, log.writeOffset, write) ||
            !PointerWord(walk, log.endBuffer, log.endOffset, end))
            return logPointersBad;
        cursor.fill = fill;
        cursor.writeBlock = layout.baseAddress + write;
        cursor.end = ((log.flags & logFlagEndFromStart) != 0 ? cursor.start : layout.baseAddress) + end;
    }
    bool fits = cursor.entryLength != 0 && cursor.end >= cursor.start && cursor.writeBlock >= cursor.start &&
                cursor.writeBlock <= cursor.end && cursor.fill <= layout.blockSize &&
                cursor.entryLength <= uint64_t{ChunkLimit(walk) - 1} * layout.blockSize;
    return fits ? uint16_t{rcOk} : uint16_t{logPointersBad};
}

uint16_t LogWrapCheck(LogWalk& walk, LogCursor& cursor, bool ring)
{
    cursor.wrapped = 0;
    if (!ring || Capacity(walk, cursor) == 0)
        return rcOk;
    // The slot the drive writes next; past the last whole slot it is the first.
    uint64_t slot = WritePosition(walk, cursor);
    if (slot + cursor.entryLength > RingBytes(walk, cursor))
        slot = 0;
    uint32_t blockSize = walk.layout.blockSize;
    uint64_t first = slot / blockSize;
    uint16_t result = ReadChunk(walk, cursor, first, (slot + cursor.entryLength - 1) / blockSize);
    if (result != rcOk)
        return result;
    auto bytes = std::span<const uint8_t>(walk.buffers.log).subspan(slot - first * blockSize, cursor.entryLength);
    cursor.wrapped = std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == kEmptySlot; }) ? 0 : 1;
    return rcOk;
}

void LogCount(const LogWalk& walk, LogCursor& cursor)
{
    uint64_t total = cursor.wrapped ? Capacity(walk, cursor) : WritePosition(walk, cursor) / cursor.entryLength;
    cursor.total = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    cursor.remaining = cursor.total;
}

uint16_t LogFirstEntry(LogWalk& walk, LogCursor& cursor)
{
    if (cursor.total == 0)
        return logNoEntry;
    uint64_t write = WritePosition(walk, cursor);
    cursor.olderPart = false;
    if (write >= cursor.entryLength)
        cursor.entryPosition = write - cursor.entryLength;
    else if (JumpToRingEnd(walk, cursor) != rcOk)
        return rcFailed;
    return LoadEntry(walk, cursor);
}

uint16_t LogNextEntry(LogWalk& walk, LogCursor& cursor)
{
    if (cursor.remaining <= 1) {
        cursor.remaining = 0;
        return logNoEntry;
    }
    --cursor.remaining;
    if (cursor.olderPart) {
        if (cursor.entryPosition < WritePosition(walk, cursor) + cursor.entryLength)
            return rcFailed;
        cursor.entryPosition -= cursor.entryLength;
    } else if (cursor.entryPosition >= cursor.entryLength) {
        cursor.entryPosition -= cursor.entryLength;
    } else if (JumpToRingEnd(walk, cursor) != rcOk) {
        return rcFailed;
    }
    return LoadEntry(walk, cursor);
}

std::span<const uint8_t> LogEntryBytes(const LogWalk& walk, const LogCursor& cursor)
{
    uint64_t held = uint64_t{cursor.chunkStart - cursor.start} * walk.layout.blockSize;
    return std::span<const uint8_t>(walk.buffers.log).subspan(cursor.entryPosition - held, cursor.entryLength);
}
