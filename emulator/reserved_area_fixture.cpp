#include "emulator/reserved_area_fixture.h"

#include <array>

#include "platform/byte_order.h"

namespace {

constexpr uint8_t kNoSlot = 0xFF;
constexpr size_t kIndexedFirstEntry = 2;

struct Layout {
    ReservedArea& area;
    const ReservedAreaFixture& fixture;

    uint32_t directoryAddress(uint8_t block) const
    {
        switch (block) {
        case 0:
            return fixture.directoryAddress;
        case 1:
            return fixture.baseAddress + fixture.directory1Block;
        default:
            return fixture.baseAddress + fixture.directory2Block;
        }
    }
    void put(DirectoryPlace place, std::span<const uint8_t> bytes)
    {
        area.write(directoryAddress(place.block), place.offset, bytes);
    }
    void putWord(DirectoryPlace place, uint16_t value)
    {
        std::array<uint8_t, 2> bytes{};
        WriteLe16(bytes.data(), value);
        put(place, bytes);
    }
};

void LayOutIndexed(Layout& layout, const LogFixture& log)
{
    const uint32_t block = layout.fixture.baseAddress + log.firstBlock;
    layout.area.erase(block, 1);
    for (size_t i = 0; i < log.entries.size(); ++i) {
        layout.area.write(block, kIndexedFirstEntry + i * log.entryLength, log.entries[i]);
    }
    layout.putWord(log.start, log.firstBlock);
    const uint8_t slot = log.entries.empty() ? kNoSlot : static_cast<uint8_t>(log.entries.size() - 1);
    layout.put(log.fill, std::span(&slot, 1));
}

// Writes entries in slots of entryLength from the ring's first block,
// wrapping to slot 0 when full; answers the byte position of the next entry.
size_t WriteSlots(Layout& layout, uint16_t firstBlock, uint16_t blockCount, uint16_t entryLength,
                  const std::vector<std::vector<uint8_t>>& entries, bool writeAtEnd)
{
    const uint32_t first = layout.fixture.baseAddress + firstBlock;
    const size_t slots = entryLength == 0 ? 0 : blockCount * size_t{layout.area.blockSize()} / entryLength;
    const size_t count = slots == 0 ? 0 : entries.size();
    layout.area.erase(first, blockCount);
    for (size_t i = 0; i < count; ++i) {
        layout.area.write(first, (i % slots) * entryLength, entries[i]);
    }
    if (count == 0) {
        return 0;
    }
    return (writeAtEnd ? (count - 1) % slots + 1 : count % slots) * entryLength;
}

void LayOutRing(Layout& layout, const LogFixture& log)
{
    const size_t blockSize = layout.area.blockSize();
    const size_t next = WriteSlots(layout, log.firstBlock, log.blockCount, log.entryLength, log.entries, false);
    const uint16_t lastBlock = static_cast<uint16_t>(log.blockCount - 1);
    layout.putWord(log.start, log.firstBlock);
    layout.putWord(log.write, static_cast<uint16_t>(log.firstBlock + next / blockSize));
    layout.putWord(log.fill, static_cast<uint16_t>(next % blockSize));
    layout.putWord(log.end, log.kind == logEndFromStart ? lastBlock : static_cast<uint16_t>(log.firstBlock + lastBlock));
}

void LayOutHistory(Layout& layout, const HistoryFixture& history)
{
    const size_t blockSize = layout.area.blockSize();
    const size_t next = WriteSlots(layout, history.firstBlock, history.blockCount, history.entryLength,
                                   history.entries, history.writeAtEnd);
    layout.putWord(history.first, history.firstBlock);
    layout.putWord(history.last, static_cast<uint16_t>(history.firstBlock + history.blockCount - 1));
    layout.putWord(history.write, static_cast<uint16_t>(history.firstBlock + next / blockSize));
    layout.putWord(history.fill, static_cast<uint16_t>(next % blockSize));
}

} // namespace

std::vector<uint8_t>* ReservedAreaFixture::pointedBytes(uint16_t pointerOffset)
{
    for (PointedBlock& pointed : pointedBlocks) {
        if (pointed.pointerOffset == pointerOffset) {
            return &pointed.bytes;
        }
    }
    return nullptr;
}

void LayOutReservedArea(ReservedArea& area, const ReservedAreaFixture& fixture)
{
    Layout layout{area, fixture};
    layout.putWord({0, fixture.directory1PointerOffset}, fixture.directory1Block);
    layout.putWord({0, fixture.directory2PointerOffset}, fixture.directory2Block);
    for (const ReservedAreaFixture::PointedBlock& pointed : fixture.pointedBlocks) {
        layout.putWord({0, pointed.pointerOffset}, pointed.block);
        area.write(fixture.baseAddress + pointed.block, 0, pointed.bytes);
    }
    for (const DirectoryBytes& bytes : fixture.directoryBytes) {
        layout.put(bytes.place, bytes.bytes);
    }
    for (const LogFixture& log : fixture.logs) {
        if (log.kind == logIndexed) {
            LayOutIndexed(layout, log);
        } else {
            LayOutRing(layout, log);
        }
    }
    for (const HistoryFixture& history : fixture.histories) {
        LayOutHistory(layout, history);
    }
}
