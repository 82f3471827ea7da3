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

void LayOutRing(Layout& layout, const LogFixture& log)
{
    const uint32_t first = layout.fixture.baseAddress + log.firstBlock;
    const size_t blockSize = layout.area.blockSize();
    const size_t capacity = log.entryLength == 0 ? 0 : log.blockCount * blockSize / log.entryLength;
    const size_t count = capacity == 0 ? 0 : log.entries.size();
    layout.area.erase(first, log.blockCount);
    for (size_t i = 0; i < count; ++i) {
        layout.area.write(first, (i % capacity) * log.entryLength, log.entries[i]);
    }
    const size_t next = count == 0 ? 0 : (count % capacity) * log.entryLength;
    const uint16_t lastBlock = static_cast<uint16_t>(log.blockCount - 1);
    layout.putWord(log.start, log.firstBlock);
    layout.putWord(log.write, static_cast<uint16_t>(log.firstBlock + next / blockSize));
    layout.putWord(log.fill, static_cast<uint16_t>(next % blockSize));
    layout.putWord(log.end, log.kind == logEndFromStart ? lastBlock : static_cast<uint16_t>(log.firstBlock + lastBlock));
}

} // namespace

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
}
