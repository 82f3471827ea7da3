#include "emulator/family_pages.h"

#include "platform/byte_order.h"

// Where each generation's firmware keeps its log pointers, counters,
// reference blocks and head histories: byte offsets in directory blocks 0,
// 1 and 2, and the blocks its logs and histories occupy.

namespace {

struct LogPlaces {
    uint8_t index;                 // 0 to 9
    LogLayoutKind kind;
    DirectoryPlace start, write, fill, end;
    uint16_t entryLength;
};

struct GenerationLayout {
    uint32_t baseAddress;
    uint32_t directoryAddress;
    uint16_t directory1Pointer, reassignPointer, formatPointer, directory2Pointer;
    uint16_t referencePointers[2];
    uint16_t thresholds[2];        // absolute and delta thresholds in the first reference block
    uint16_t historyTables[4];     // first, last, write block and fill words in directory block 2
    uint16_t historyLengths[2];    // histories 0 to 4; history 5
    LogPlaces logs[10];
    uint8_t logCount;
};

constexpr DirectoryPlace D0(uint16_t offset) { return {0, offset}; }
constexpr DirectoryPlace D1(uint16_t offset) { return {1, offset}; }
constexpr DirectoryPlace D2(uint16_t offset) { return {2, offset}; }

constexpr LogPlaces Ring(uint8_t index, uint16_t start, uint16_t write, uint16_t fill, uint16_t end, uint16_t length)
{
    return {index, logRing, D2(start), D2(write), D2(fill), D2(end), length};
}
constexpr LogPlaces Indexed(uint8_t index, uint16_t start, uint16_t slot, uint16_t length)
{
    return {index, logIndexed, D0(start), {}, D2(slot), {}, length};
}

constexpr GenerationLayout kGeneration9 = {
    0xFD000000, 0xFCFF0000, 0x06, 0x08, 0x0A, 0x0C, {0x04, 0x1A}, {0xCD, 0xD7}, {0x90, 0xA8, 0x78, 0xC0}, {38, 78},
    {Ring(1, 0x88, 0x70, 0xB8, 0xA0, 26), Ring(2, 0x8C, 0x74, 0xBC, 0xA4, 38), Ring(3, 0x9C, 0x84, 0xCC, 0xB4, 38),
     Ring(4, 0x8E, 0x76, 0xBE, 0xA6, 10), Indexed(5, 0x0E, 0xD0, 6), Indexed(6, 0x16, 0xD2, 10),
     Indexed(7, 0x10, 0xD1, 6), {8, logEndFromStart, D0(0x4E), D1(0x02), D1(0x04), D0(0x50), 9}},
    8};

constexpr GenerationLayout kGeneration10 = {
    0xC0000000, 0xC2000001, 0x28, 0x2A, 0x2C, 0x2E, {0x26, 0x3A}, {0xE5, 0xEF}, {0xA0, 0xB8, 0x88, 0xD0}, {46, 94},
    {Ring(1, 0x98, 0x80, 0xC8, 0xB0, 26), Ring(2, 0x9C, 0x84, 0xCC, 0xB4, 38), Ring(3, 0xAC, 0x94, 0xDC, 0xC4, 38),
     Ring(4, 0x9E, 0x86, 0xCE, 0xB6, 10), Indexed(5, 0x30, 0xE0, 6), Indexed(6, 0x38, 0xE2, 10),
     Indexed(7, 0x32, 0xE1, 6), {8, logEndFromStart, D1(0x5C), D1(0x08), D1(0x0A), D1(0x5E), 9}},
    8};

constexpr GenerationLayout kGeneration11 = {
    0xC0000000, 0xC2000001, 0x12, 0x14, 0x16, 0x18, {0x10, 0x26}, {0x109, 0x113}, {0xA0, 0xB8, 0x88, 0xD0},
    {46, 94},
    {Ring(1, 0x98, 0x80, 0xC8, 0xB0, 26), Ring(2, 0x9C, 0x84, 0xCC, 0xB4, 38), Ring(3, 0xAC, 0x94, 0xDC, 0xC4, 38),
     Ring(4, 0x9E, 0x86, 0xCE, 0xB6, 10), Indexed(5, 0x1A, 0xE0, 6), Indexed(6, 0x24, 0xE2, 10),
     Indexed(7, 0x1C, 0xE1, 6), {8, logEndFromStart, D0(0x2E), D1(0x08), D1(0x0A), D0(0x30), 9},
     Ring(9, 0xAE, 0x96, 0xDE, 0xC6, 1034)},
    9};

constexpr GenerationLayout kGeneration13 = {
    0xC0000000, 0xC2000001, 0x1A, 0x1C, 0x1E, 0x20, {0x18, 0x2E}, {0xF9, 0x103}, {0x9C, 0xB4, 0x84, 0xCC},
    {46, 94},
    {Ring(0, 0x96, 0x7E, 0xC6, 0xAE, 26), Ring(1, 0x94, 0x7C, 0xC4, 0xAC, 26), Ring(2, 0x98, 0x80, 0xC8, 0xB0, 38),
     Ring(3, 0xA8, 0x90, 0xD8, 0xC0, 38), Ring(4, 0x9A, 0x82, 0xCA, 0xB2, 10), Indexed(5, 0x22, 0xDC, 6),
     Indexed(6, 0x2C, 0xDE, 10), Indexed(7, 0x24, 0xDD, 6),
     {8, logEndFromStart, D0(0x3C), D1(0x08), D1(0x0A), D0(0x4E), 9}, Ring(9, 0xAA, 0x92, 0xDA, 0xC2, 1034)},
    10};

const GenerationLayout& LayoutOf(uint8_t generation)
{
    switch (generation) {
    case 9:
        return kGeneration9;
    case 10:
        return kGeneration10;
    case 11:
    case 12:
        return kGeneration11;
    default:
        return kGeneration13;
    }
}

constexpr uint16_t kFirstLogBlock = 8;
constexpr uint8_t kHardwareErrorLog = 2;
constexpr uint16_t kHistoryBlocks = 2;

// How each history ships: entries (a full ring's worth is its slots) and
// whether a full ring's write point stays after its last whole slot.
struct HistoryShipping {
    int extra;          // entries beyond a full ring; -1: the count below
    size_t count;
    bool writeAtEnd;
};

constexpr HistoryShipping kHistoryShipping[6] = {
    {3, 0, false},   // wrapped
    {-1, 5, false},  // never wrapped
    {-1, 0, false},  // empty
    {0, 0, true},    // written up to its last whole slot
    {0, 0, false},   // wrapped, write point 0
    {-1, 4, false},  // never wrapped
};

HistoryFixture History(const GenerationLayout& layout, const FamilyProfile& profile, int t, uint16_t block)
{
    HistoryFixture history;
    const auto word = [&](int table) { return D2(static_cast<uint16_t>(layout.historyTables[table] + 2 * t)); };
    history.first = word(0);
    history.last = word(1);
    history.write = word(2);
    history.fill = word(3);
    history.entryLength = layout.historyLengths[t < 5 ? 0 : 1];
    history.firstBlock = block;
    history.blockCount = kHistoryBlocks;
    const HistoryShipping& shipping = kHistoryShipping[t];
    const size_t slots = size_t{kHistoryBlocks} * profile.logBlockSize / history.entryLength;
    const size_t count = shipping.extra < 0 ? shipping.count : slots + static_cast<size_t>(shipping.extra);
    history.writeAtEnd = shipping.writeAtEnd;
    history.entries = FamilyHistoryEntries(profile, t, history.entryLength, count);
    return history;
}

} // namespace

ReservedAreaFixture FamilyReservedArea(const FamilyProfile& profile)
{
    const GenerationLayout& layout = LayoutOf(profile.generation);
    ReservedAreaFixture fixture;
    fixture.baseAddress = layout.baseAddress;
    fixture.directoryAddress = layout.directoryAddress;
    fixture.directory1Block = 1;
    fixture.directory2Block = 2;
    fixture.directory1PointerOffset = layout.directory1Pointer;
    fixture.directory2PointerOffset = layout.directory2Pointer;
    const std::vector<uint8_t> soundState{0x00, 0x00, 0xFF};
    fixture.pointedBlocks = {{layout.reassignPointer, 3, soundState},
                             {layout.formatPointer, 4, soundState},
                             {layout.referencePointers[0], 5, FamilyThresholds(layout.thresholds[0], layout.thresholds[1])},
                             {layout.referencePointers[1], 6, FamilyReferences(profile)}};
    fixture.directoryBytes = {{D2(0), FamilyCounters(profile)}};
    uint16_t block = kFirstLogBlock;
    for (uint8_t i = 0; i < layout.logCount; ++i) {
        const LogPlaces& places = layout.logs[i];
        LogFixture log{places.kind, places.start, places.write, places.fill, places.end, places.entryLength, block, 1, {}};
        if (places.kind != logIndexed) {
            log.blockCount = places.entryLength > 100 ? 8 : 3;
        }
        const size_t slots = log.blockCount * profile.logBlockSize / places.entryLength;
        log.entries = FamilyLogEntries(profile, places.index, places.entryLength, slots);
        if (places.index == kHardwareErrorLog) {
            fixture.markerLog = static_cast<int>(fixture.logs.size());
        }
        block = static_cast<uint16_t>(block + log.blockCount);
        fixture.logs.push_back(std::move(log));
    }
    for (int t = 0; t < 6; ++t) {
        fixture.histories.push_back(History(layout, profile, t, block));
        block = static_cast<uint16_t>(block + kHistoryBlocks);
    }
    return fixture;
}
