#include <gtest/gtest.h>

#include <vector>

#include "emulator/reserved_area_fixture.h"

namespace {

constexpr uint32_t kBase = 0xC0000000;
constexpr uint32_t kDirectory = 0xC2000001;
constexpr uint16_t kBlockSize = 728;

std::vector<uint8_t> Block(const ReservedArea& area, uint32_t address)
{
    std::vector<uint8_t> block(kBlockSize);
    area.read(address, block);
    return block;
}

uint16_t Word(const std::vector<uint8_t>& block, size_t offset)
{
    return static_cast<uint16_t>(block[offset] | block[offset + 1] << 8);
}

std::vector<std::vector<uint8_t>> Entries(size_t count, size_t length)
{
    std::vector<std::vector<uint8_t>> entries;
    for (size_t i = 0; i < count; ++i) {
        entries.emplace_back(length, static_cast<uint8_t>(0x11 * (i + 1)));
    }
    return entries;
}

// Directory block 0 at kDirectory points at directory 1 (base + 1) from
// 12h and directory 2 (base + 2) from 18h; the ring's pointers lie in
// directory block 2 at 10h (start), 12h (write), 14h (fill), 16h (end).
ReservedAreaFixture RingFixture(size_t entryCount)
{
    ReservedAreaFixture fixture;
    fixture.baseAddress = kBase;
    fixture.directoryAddress = kDirectory;
    fixture.directory1PointerOffset = 0x12;
    fixture.directory2PointerOffset = 0x18;
    LogFixture ring;
    ring.start = {2, 0x10};
    ring.write = {2, 0x12};
    ring.fill = {2, 0x14};
    ring.end = {2, 0x16};
    ring.entryLength = 300;
    ring.firstBlock = 10;
    ring.blockCount = 2;
    ring.entries = Entries(entryCount, 300);
    fixture.logs.push_back(ring);
    return fixture;
}

TEST(ReservedAreaFixtureTest, DirectoryBlocksPointAtEachOther)
{
    ReservedArea area(kBlockSize);
    LayOutReservedArea(area, RingFixture(0));
    const std::vector<uint8_t> directory0 = Block(area, kDirectory);
    EXPECT_EQ(Word(directory0, 0x12), 1);
    EXPECT_EQ(Word(directory0, 0x18), 2);
    EXPECT_EQ(directory0[0x00], 0xFF);
}

struct RingCase {
    const char* name;
    size_t entries;
    uint16_t writeBlock;   // from the base
    uint16_t fill;
};

// 2 blocks of 728 bytes hold 4 entries of 300 bytes (1456 / 300).
const RingCase kRingCases[] = {
    {"empty", 0, 10, 0},
    {"one entry", 1, 10, 300},
    {"third entry straddles the blocks", 3, 11, 172},
    {"full ring has just wrapped", 4, 10, 0},
    {"wrapped once more", 5, 10, 300},
};

TEST(ReservedAreaFixtureTest, RingPointersFollowTheNewestEntry)
{
    for (const RingCase& c : kRingCases) {
        SCOPED_TRACE(c.name);
        ReservedArea area(kBlockSize);
        LayOutReservedArea(area, RingFixture(c.entries));
        const std::vector<uint8_t> directory2 = Block(area, kBase + 2);
        EXPECT_EQ(Word(directory2, 0x10), 10);
        EXPECT_EQ(Word(directory2, 0x12), c.writeBlock);
        EXPECT_EQ(Word(directory2, 0x14), c.fill);
        EXPECT_EQ(Word(directory2, 0x16), 11);
    }
}

TEST(ReservedAreaFixtureTest, EntriesLieBackToBackAcrossBlocksWithErasedBytesAfter)
{
    ReservedArea area(kBlockSize);
    LayOutReservedArea(area, RingFixture(3));
    const std::vector<uint8_t> first = Block(area, kBase + 10);
    const std::vector<uint8_t> second = Block(area, kBase + 11);
    EXPECT_EQ(first[0], 0x11);
    EXPECT_EQ(first[299], 0x11);
    EXPECT_EQ(first[300], 0x22);
    EXPECT_EQ(first[600], 0x33);
    EXPECT_EQ(first[727], 0x33);
    EXPECT_EQ(second[0], 0x33);
    EXPECT_EQ(second[171], 0x33);
    EXPECT_EQ(second[172], 0xFF);
    EXPECT_EQ(second[727], 0xFF);

    LayOutReservedArea(area, RingFixture(5));
    const std::vector<uint8_t> wrapped = Block(area, kBase + 10);
    EXPECT_EQ(wrapped[0], 0x55);      // the newest over the oldest
    EXPECT_EQ(wrapped[300], 0x22);    // the oldest left
}

struct HistoryCase {
    const char* name;
    size_t entries;
    bool writeAtEnd;
    uint16_t writeBlock;   // from the base
    uint16_t fill;
};

// 2 blocks of 728 bytes hold 4 entries of 300 bytes; the last whole slot ends at 1200.
const HistoryCase kHistoryCases[] = {
    {"empty", 0, false, 10, 0},
    {"never wrapped", 3, false, 11, 172},
    {"full, write point back at 0", 4, false, 10, 0},
    {"full, write point after the last slot", 4, true, 11, 472},
    {"wrapped", 6, true, 10, 600},
};

TEST(ReservedAreaFixtureTest, HistoryWordsNameItsBlocksAndWritePoint)
{
    for (const HistoryCase& c : kHistoryCases) {
        SCOPED_TRACE(c.name);
        ReservedAreaFixture fixture = RingFixture(0);
        fixture.logs.clear();
        HistoryFixture history;
        history.first = {2, 0x20};
        history.last = {2, 0x40};
        history.write = {2, 0x60};
        history.fill = {2, 0x80};
        history.entryLength = 300;
        history.firstBlock = 10;
        history.blockCount = 2;
        history.writeAtEnd = c.writeAtEnd;
        history.entries = Entries(c.entries, 300);
        fixture.histories.push_back(history);
        ReservedArea area(kBlockSize);
        LayOutReservedArea(area, fixture);
        const std::vector<uint8_t> directory2 = Block(area, kBase + 2);
        EXPECT_EQ(Word(directory2, 0x20), 10);
        EXPECT_EQ(Word(directory2, 0x40), 11);
        EXPECT_EQ(Word(directory2, 0x60), c.writeBlock);
        EXPECT_EQ(Word(directory2, 0x80), c.fill);
        EXPECT_EQ(Block(area, kBase + 11)[1199 - 728], c.entries >= 4 ? 0x44 : 0xFF);   // the last whole slot
        EXPECT_EQ(Block(area, kBase + 11)[1200 - 728], 0xFF);
    }
}

TEST(ReservedAreaFixtureTest, IndexedLogAndEndFromStart)
{
    ReservedAreaFixture fixture = RingFixture(0);
    LogFixture indexed;
    indexed.kind = logIndexed;
    indexed.start = {0, 0x1A};
    indexed.fill = {2, 0xE0};
    indexed.entryLength = 6;
    indexed.firstBlock = 20;
    indexed.entries = Entries(2, 6);
    LogFixture defects;
    defects.kind = logEndFromStart;
    defects.start = {0, 0x2E};
    defects.write = {1, 0x08};
    defects.fill = {1, 0x0A};
    defects.end = {0, 0x30};
    defects.entryLength = 9;
    defects.firstBlock = 30;
    defects.blockCount = 3;
    defects.entries = Entries(4, 9);
    fixture.logs = {indexed, defects};
    ReservedArea area(kBlockSize);
    LayOutReservedArea(area, fixture);

    const std::vector<uint8_t> directory0 = Block(area, kDirectory);
    const std::vector<uint8_t> directory1 = Block(area, kBase + 1);
    const std::vector<uint8_t> directory2 = Block(area, kBase + 2);
    EXPECT_EQ(Word(directory0, 0x1A), 20);
    EXPECT_EQ(directory2[0xE0], 1);   // slot of the newest entry
    const std::vector<uint8_t> slots = Block(area, kBase + 20);
    EXPECT_EQ(slots[2], 0x11);
    EXPECT_EQ(slots[8], 0x22);
    EXPECT_EQ(slots[14], 0xFF);
    EXPECT_EQ(Word(directory0, 0x2E), 30);
    EXPECT_EQ(Word(directory1, 0x08), 30);
    EXPECT_EQ(Word(directory1, 0x0A), 36);
    EXPECT_EQ(Word(directory0, 0x30), 2);   // last block counted from the first

    fixture.logs[0].entries.clear();
    LayOutReservedArea(area, fixture);
    EXPECT_EQ(Block(area, kBase + 2)[0xE0], 0xFF);
}

} // namespace
