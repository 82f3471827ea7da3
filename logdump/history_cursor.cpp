#include "logdump/history_cursor.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "platform/dos_format.h"

namespace {

enum HistoryTable : uint8_t { tableFirst, tableLast, tableWrite, tableFill };

constexpr uint8_t kUnwritten = 0xFF;
constexpr uint32_t kBytesAfterLastSlot = 2;

uint16_t TableWord(const DriveLogLayout& layout, std::span<const uint8_t> directory2, HistoryTable table,
                   int history)
{
    size_t at = layout.historyTableOffsets[table] + 2u * static_cast<unsigned>(history);
    return at + 1 < directory2.size() ? ReadLe16(&directory2[at]) : 0;
}

uint32_t WritePoint(const HistoryCursor& cursor, uint16_t blockSize)
{
    return uint32_t{static_cast<uint16_t>(cursor.writeBlock - cursor.first)} * blockSize + cursor.fill;
}

} // namespace

HistoryCursor HistoryCursorOf(const DriveLogLayout& layout, std::span<const uint8_t> directory2, int history)
{
    HistoryCursor cursor;
    cursor.first = TableWord(layout, directory2, tableFirst, history);
    cursor.last = TableWord(layout, directory2, tableLast, history);
    cursor.writeBlock = TableWord(layout, directory2, tableWrite, history);
    cursor.fill = TableWord(layout, directory2, tableFill, history);
    cursor.entryLength = layout.historyEntryLengths[history < kHistoryCount - 1 ? 0 : 1];
    return cursor;
}

uint32_t HistoryAreaBytes(const HistoryCursor& cursor, uint16_t blockSize)
{
    return cursor.last < cursor.first ? 0 : (uint32_t{cursor.last} - cursor.first + 1) * blockSize;
}

std::string HistoryProblem(const HistoryCursor& cursor, uint16_t blockSize)
{
    bool fits = cursor.entryLength > 0 && cursor.first <= cursor.writeBlock && cursor.writeBlock <= cursor.last &&
                WritePoint(cursor, blockSize) <= HistoryAreaBytes(cursor, blockSize);
    if (fits)
        return {};
    return DosFormat("     History pointers do not fit together (first block %u, last block %u, write block %u,"
                     " fill %u, entry length %u); history not dumped.\n\n",
                     cursor.first, cursor.last, cursor.writeBlock, cursor.fill, cursor.entryLength);
}

std::vector<uint32_t> HistoryEntries(const HistoryCursor& cursor, uint16_t blockSize, std::span<const uint8_t> area)
{
    std::vector<uint32_t> entries;
    if (!HistoryProblem(cursor, blockSize).empty())
        return entries;
    const uint32_t length = cursor.entryLength;
    const uint32_t bytes = std::min<uint32_t>(HistoryAreaBytes(cursor, blockSize), static_cast<uint32_t>(area.size()));
    const uint32_t slots = bytes / length;
    const uint32_t end = slots * length;
    const uint32_t write = WritePoint(cursor, blockSize);
    for (uint32_t at = write; at >= length && entries.size() < slots; at -= length)
        entries.push_back(at - length);
    if (end == write || end < length)
        return entries;
    auto from = area.begin() + (end - length);
    auto to = area.begin() + std::min(end + kBytesAfterLastSlot, bytes);
    if (std::all_of(from, to, [](uint8_t byte) { return byte == kUnwritten; }))
        return entries;
    for (uint32_t at = end - length; at >= write && entries.size() < slots; at -= length) {
        entries.push_back(at);
        if (at < length)
            break;
    }
    return entries;
}
