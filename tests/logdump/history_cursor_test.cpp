#include <gtest/gtest.h>

#include <vector>

#include "logdump/history_cursor.h"

namespace {

constexpr uint16_t kBlock = 100;

// An area of blocks first to last: entries written in slots from offset 0,
// the rest unwritten (FFh).
struct Ring {
    HistoryCursor cursor;
    std::vector<uint8_t> area;
};

Ring MakeRing(uint16_t blocks, uint16_t length, uint32_t writePoint, uint32_t writtenSlots)
{
    Ring ring;
    ring.cursor.first = 7;
    ring.cursor.last = static_cast<uint16_t>(7 + blocks - 1);
    ring.cursor.writeBlock = static_cast<uint16_t>(7 + writePoint / kBlock);
    ring.cursor.fill = static_cast<uint16_t>(writePoint % kBlock);
    ring.cursor.entryLength = length;
    ring.area.assign(size_t{blocks} * kBlock, 0xFF);
    for (uint32_t i = 0; i < writtenSlots * length; ++i)
        ring.area[i] = 0x11;
    return ring;
}

std::vector<uint32_t> Slots(std::initializer_list<uint32_t> slots, uint16_t length)
{
    std::vector<uint32_t> offsets;
    for (uint32_t slot : slots)
        offsets.push_back(slot * length);
    return offsets;
}

TEST(HistoryCursor, RingsWalkNewestFirst)
{
    // Two blocks of 100 bytes hold 6 slots of 30 bytes (E = 180).
    struct Case {
        const char* name;
        Ring ring;
        std::vector<uint32_t> entries;
    };
    const Case cases[] = {
        {"empty", MakeRing(2, 30, 0, 0), {}},
        {"never wrapped", MakeRing(2, 30, 90, 3), Slots({2, 1, 0}, 30)},
        {"written up to the last whole slot", MakeRing(2, 30, 180, 6), Slots({5, 4, 3, 2, 1, 0}, 30)},
        {"wrapped at the write point 0", MakeRing(2, 30, 0, 6), Slots({5, 4, 3, 2, 1, 0}, 30)},
        {"wrapped", MakeRing(2, 30, 60, 6), Slots({1, 0, 5, 4, 3, 2}, 30)},
        {"write point off a slot boundary", MakeRing(2, 30, 70, 6), {40, 10, 150, 120, 90}},
        {"write point in the part slot at the end", MakeRing(2, 30, 190, 6), {160, 130, 100, 70, 40, 10}},
        {"an entry longer than the area", MakeRing(1, 120, 0, 0), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryEntries(c.ring.cursor, kBlock, c.ring.area), c.entries) << c.name;
}

TEST(HistoryCursor, OffsetsPastSixteenBitsStayWhole)
{
    // 400 blocks of 100 bytes: 40000 bytes, 869 slots of 46; wrapped at slot 800.
    Ring ring = MakeRing(400, 46, 800 * 46, 869);
    std::vector<uint32_t> entries = HistoryEntries(ring.cursor, kBlock, ring.area);
    ASSERT_EQ(entries.size(), 869u);
    EXPECT_EQ(entries.front(), 799u * 46);
    EXPECT_EQ(entries[799], 0u);
    EXPECT_EQ(entries[800], 868u * 46);
    EXPECT_EQ(entries.back(), 800u * 46);
}

TEST(HistoryCursor, PointersThatDoNotFitAreSaid)
{
    struct Case {
        const char* name;
        HistoryCursor cursor;
    };
    const Case cases[] = {
        {"write block before the first", {7, 8, 6, 0, 30}},
        {"write block after the last", {7, 8, 9, 0, 30}},
        {"fill past the area", {7, 8, 8, 101, 30}},
        {"no entry length", {7, 8, 7, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryProblem(c.cursor, kBlock),
                  "     History pointers do not fit together (first block " + std::to_string(c.cursor.first) +
                      ", last block " + std::to_string(c.cursor.last) + ", write block " +
                      std::to_string(c.cursor.writeBlock) + ", fill " + std::to_string(c.cursor.fill) +
                      ", entry length " + std::to_string(c.cursor.entryLength) + "); history not dumped.\n\n")
            << c.name;
        EXPECT_TRUE(HistoryEntries(c.cursor, kBlock, std::vector<uint8_t>(200, 0x11)).empty()) << c.name;
    }
    EXPECT_EQ(HistoryProblem({7, 8, 8, 100, 30}, kBlock), "");
}

} // namespace
