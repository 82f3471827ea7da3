#include "emulator/family_pages.h"

#include "platform/byte_order.h"

// Where each generation's firmware keeps its log pointers: byte offsets in
// directory blocks 0, 1 and 2, and the blocks its logs occupy.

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
    uint16_t mediaErrorsOffset;    // in directory block 2: per-head 32-bit counts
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
    0xFD000000, 0xFCFF0000, 0x06, 0x08, 0x0A, 0x0C, {0x04, 0x1A}, 44,
    {Ring(1, 0x88, 0x70, 0xB8, 0xA0, 26), Ring(2, 0x8C, 0x74, 0xBC, 0xA4, 38), Ring(3, 0x9C, 0x84, 0xCC, 0xB4, 38),
     Ring(4, 0x8E, 0x76, 0xBE, 0xA6, 10), Indexed(5, 0x0E, 0xD0, 6), Indexed(6, 0x16, 0xD2, 10),
     Indexed(7, 0x10, 0xD1, 6), {8, logEndFromStart, D0(0x4E), D1(0x02), D1(0x04), D0(0x50), 9}},
    8};

constexpr GenerationLayout kGeneration10 = {
    0xC0000000, 0xC2000001, 0x28, 0x2A, 0x2C, 0x2E, {0x26, 0x3A}, 44,
    {Ring(1, 0x98, 0x80, 0xC8, 0xB0, 26), Ring(2, 0x9C, 0x84, 0xCC, 0xB4, 38), Ring(3, 0xAC, 0x94, 0xDC, 0xC4, 38),
     Ring(4, 0x9E, 0x86, 0xCE, 0xB6, 10), Indexed(5, 0x30, 0xE0, 6), Indexed(6, 0x38, 0xE2, 10),
     Indexed(7, 0x32, 0xE1, 6), {8, logEndFromStart, D1(0x5C), D1(0x08), D1(0x0A), D1(0x5E), 9}},
    8};

constexpr GenerationLayout kGeneration11 = {
    0xC0000000, 0xC2000001, 0x12, 0x14, 0x16, 0x18, {0x10, 0x26}, 44,
    {Ring(1, 0x98, 0x80, 0xC8, 0xB0, 26), Ring(2, 0x9C, 0x84, 0xCC, 0xB4, 38), Ring(3, 0xAC, 0x94, 0xDC, 0xC4, 38),
     Ring(4, 0x9E, 0x86, 0xCE, 0xB6, 10), Indexed(5, 0x1A, 0xE0, 6), Indexed(6, 0x24, 0xE2, 10),
     Indexed(7, 0x1C, 0xE1, 6), {8, logEndFromStart, D0(0x2E), D1(0x08), D1(0x0A), D0(0x30), 9},
     Ring(9, 0xAE, 0x96, 0xDE, 0xC6, 1034)},
    9};

constexpr GenerationLayout kGeneration13 = {
    0xC0000000, 0xC2000001, 0x1A, 0x1C, 0x1E, 0x20, {0x18, 0x2E}, 40,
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
constexpr uint8_t kLogOnlyErrorLog = 4;

// How many entries each log ships with; the log-only log has wrapped.
size_t ShippedEntries(const LogPlaces& log, size_t capacity)
{
    switch (log.index) {
    case 1:
        return 12;
    case 2:
        return 4;
    case 3:
        return 0;
    case kLogOnlyErrorLog:
        return capacity + 5;
    case 5:
        return 3;
    case 6:
        return 1;
    case 7:
        return 0;
    case 8:
        return 6;
    default:
        return 2;
    }
}

std::vector<uint8_t> ShippedEntry(const LogPlaces& log, size_t number)
{
    std::vector<uint8_t> entry(log.entryLength);
    for (size_t i = 0; i < entry.size(); ++i) {
        entry[i] = static_cast<uint8_t>(log.index * 16 + number + i);
    }
    if (entry.size() >= 4) {
        WriteLe32(entry.data(), static_cast<uint32_t>((number + 1) * 72000 * 7 + log.index * 1000));
    }
    return entry;
}

// The counters at the start of directory block 2 (from byte 2 on).
std::vector<uint8_t> Counters(const FamilyProfile& profile, const GenerationLayout& layout)
{
    std::vector<uint8_t> counters(layout.mediaErrorsOffset + 4u * profile.heads, 0);
    uint8_t* at = counters.data();
    WriteLe32(at + 2, 1262304000);       // power-on time, twentieths of a second
    WriteLe16(at + 8, 412);              // motor starts
    WriteLe32(at + 10, 9876543);         // read commands
    WriteLe32(at + 14, 0x9A000000);      // read bytes
    WriteLe32(at + 20, 4567890);         // write commands
    WriteLe32(at + 24, 0x45000000);      // write bytes
    WriteLe32(at + 30, 123456789);       // seeks
    for (uint8_t head = 0; head < profile.heads; ++head) {
        WriteLe32(at + layout.mediaErrorsOffset + 4 * head, head * 3u);
    }
    return counters;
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
                             {layout.referencePointers[0], 5, std::vector<uint8_t>(64, 0x20)},
                             {layout.referencePointers[1], 6, std::vector<uint8_t>(64, 0x30)}};
    fixture.directoryBytes = {{D2(0), Counters(profile, layout)}};
    uint16_t block = kFirstLogBlock;
    for (uint8_t i = 0; i < layout.logCount; ++i) {
        const LogPlaces& places = layout.logs[i];
        LogFixture log{places.kind, places.start, places.write, places.fill, places.end, places.entryLength, block, 1, {}};
        if (places.kind != logIndexed) {
            log.blockCount = places.entryLength > 100 ? 6 : 3;
        }
        const size_t capacity = log.blockCount * profile.logBlockSize / places.entryLength;
        const size_t count = ShippedEntries(places, capacity);
        for (size_t n = 0; n < count; ++n) {
            log.entries.push_back(ShippedEntry(places, n));
        }
        if (places.index == kHardwareErrorLog) {
            fixture.markerLog = static_cast<int>(fixture.logs.size());
        }
        block = static_cast<uint16_t>(block + log.blockCount);
        fixture.logs.push_back(std::move(log));
    }
    return fixture;
}
