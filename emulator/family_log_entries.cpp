// The entries each generation's reserved-area logs ship with: every entry
// format of the generation's logs once, one format the program does not
// know, and an entry without a power-on stamp (FFFFFFFFh).

#include <algorithm>
#include <span>

#include "emulator/family_pages.h"
#include "emulator/entry_builder.h"

namespace {

enum EntryKind : uint8_t {
    eventNormal,      // 26 bytes: the NORMAL layout of event and media entries
    eventFormat,
    eventMicrocode,
    eventUserDefined,
    eventModeSelect,
    eventSenseData,
    mediaNormalEarly,   // classes 9 and 10: a 16-bit retry count, no temperature
    mediaReassign,
    mediaPartNumber,
    mediaLongReassign,
    ktl,                // byte 0 and byte 1 as given
    hardware,
    logOnlyNormal,
    logOnlyTemperature,
    logOnlyStartStop,
    unknownFormat,      // byte 0 as given, nothing else
    noStamp,            // an event NORMAL entry with stamp FFFFFFFFh
};

struct Shipped {
    EntryKind kind;
    uint8_t byte0 = 0;
    uint8_t byte1 = 0;
};

constexpr Shipped kEvent[] = {
    {eventNormal, 0x05}, {eventFormat, 0x20},     {eventMicrocode, 0x40}, {eventUserDefined, 0x60},
    {eventModeSelect, 0x80}, {eventSenseData, 0xA0}, {unknownFormat, 0xC0}, {noStamp, 0x05},
};
constexpr Shipped kMediaEarly[] = {
    {mediaNormalEarly, 0x01}, {eventFormat, 0x21}, {mediaReassign, 0x40}, {ktl, 0x60},
    {mediaPartNumber, 0x80},  {unknownFormat, 0xA0}, {noStamp, 0x02},
};
constexpr Shipped kMedia11[] = {
    {eventNormal, 0x05},      {eventFormat, 0x20},     {mediaReassign, 0x40}, {ktl, 0x60},         {eventMicrocode, 0x80},
    {eventUserDefined, 0xA0}, {eventModeSelect, 0xC0}, {unknownFormat, 0xE0}, {noStamp, 0x05},
};
constexpr Shipped kMedia12[] = {
    {eventNormal, 0x05},      {eventFormat, 0x20},     {mediaLongReassign, 0x40}, {ktl, 0x60, 0},
    {ktl, 0x60, 1},           {ktl, 0x60, 4},          {ktl, 0x60, 16},           {ktl, 0x61, 0},
    {ktl, 0x62, 0},           {ktl, 0x64, 0},          {ktl, 0x60, 3},            {eventMicrocode, 0x80},
    {eventUserDefined, 0xA0}, {eventModeSelect, 0xC0}, {eventSenseData, 0xE0},    {noStamp, 0x05},
};
constexpr Shipped kMedia13[] = {
    {eventNormal, 0x05}, {mediaLongReassign, 0x40}, {ktl, 0x60, 0x40}, {ktl, 0x60, 0x00},      {ktl, 0x61, 0},
    {ktl, 0x62, 2},      {ktl, 0x64, 0},            {ktl, 0x70, 1},    {ktl, 0x63, 0},         {unknownFormat, 0x20},
    {noStamp, 0x05},
};
// Four entries: the markers of Write Buffer mode 1 follow them.
constexpr Shipped kHardware[] = {{hardware, 0x01}, {hardware, 0x02}, {unknownFormat, 0x20}, {hardware, 0x00}};
constexpr Shipped kSpare[] = {{hardware, 0x03}, {unknownFormat, 0xE0}, {hardware, 0x01}};
// A wrapped ring of these, one of its newer entries of an unknown format.
constexpr Shipped kLogOnlyEarly[] = {{logOnlyNormal, 0x00}, {logOnlyNormal, 0x1F}};
constexpr Shipped kLogOnlyLater[] = {{logOnlyNormal, 0x00}, {logOnlyTemperature, 0x20}, {logOnlyStartStop, 0x40}};
constexpr Shipped kLogOnlyUnknown[] = {{unknownFormat, 0x20}, {unknownFormat, 0x60}};
constexpr size_t kLogOnlyWrappedBy = 5;
constexpr size_t kLogOnlyUnknownAge = 3;   // entries after it

constexpr uint32_t kHour = 72000;   // twentieths of a second

uint32_t Stamp(uint8_t logIndex, size_t number)
{
    return static_cast<uint32_t>((number + 1) * kHour * 7 + logIndex * 1000u);
}

std::vector<uint8_t> Entry26(const Shipped& shipped, size_t n, uint32_t stamp)
{
    const auto k = static_cast<uint16_t>(n);
    EntryBuilder entry(26);
    entry.b(0, shipped.byte0).l(22, stamp);
    switch (shipped.kind) {
    case eventNormal:
    case noStamp:
        entry.b(1, 0x12).w(2, static_cast<uint16_t>(0x0A31 + k)).b(4, 3).b(5, 1).b(6, 0x28).l(7, 2 + k)
            .w(11, static_cast<uint16_t>(1200 + k)).b(13, static_cast<uint8_t>(k % 16)).w(14, 77).b(21, 41);
        if (shipped.kind == noStamp)
            entry.l(22, 0xFFFFFFFF);
        break;
    case eventFormat: entry.b(1, 0x00).b(2, 0x18).w(6, 512).w(8, 512); break;
    case eventMicrocode: entry.b(1, 0x03).text(6, "X131 01.23").text(16, "S1B7"); break;
    case eventUserDefined: entry.text(6, "USER'S DATA\n0123"); break;
    case eventModeSelect: entry.b(1, 0x01).b(2, 0x08).b(3, 0x1C).ramp(6, 16, 1); break;
    case eventSenseData:
        entry.b(1, 0x03).w(2, 0x0301).b(4, 0x11).b(6, 0x28).b(9, 0x12).b(10, 0x34).b(11, 0x56).b(14, 0x08)
            .l(18, 0x00123456);
        break;
    case mediaNormalEarly:
        entry.w(2, static_cast<uint16_t>(0x1131 + k)).w(4, 300).b(6, 0x2A).l(7, 16).w(11, 2400).b(13, 3)
            .w(14, 0x00FF);
        break;
    case mediaReassign: entry.b(1, 0x05).w(6, 300).w(11, 1000).b(13, 2).w(14, 0x0ABC); break;
    case mediaPartNumber: entry.text(6, "09N3904PN'01"); break;
    case mediaLongReassign:
        entry.b(1, 0x81).w(6, 3).w(8, 0x00F0).b(10, 0xE4).w(11, 0x1234).b(13, 5).w(14, 0x0042).w(16, 0x0010)
            .l(18, 0x00ABCDEF);
        break;
    case ktl:
        entry.b(1, shipped.byte1).w(2, static_cast<uint16_t>(0x0100 + k)).ramp(6, 15, 0x21).b(21, 45);
        break;
    default: break;
    }
    return entry.bytes;
}

std::vector<uint8_t> HardwareEntry(const Shipped& shipped, size_t n, uint32_t stamp)
{
    EntryBuilder entry(38);
    entry.b(0, shipped.byte0).l(34, stamp);
    if (shipped.kind == hardware) {
        entry.b(1, 0x0C).w(2, static_cast<uint16_t>(0x4321 + n)).b(4, 2).b(5, 9).l(6, 1000).b(10, 1).b(11, 0x1A)
            .w(12, 1500).b(14, 3).b(15, 0x1B).w(16, 1600).b(18, 4).w(19, 0x0099).ramp(21, 6, 1).b(33, 48);
        if (shipped.byte0 == 0x00)
            entry.l(34, 0xFFFFFFFF);
    }
    return entry.bytes;
}

std::vector<uint8_t> LogOnlyEntry(const Shipped& shipped, size_t n, uint32_t stamp)
{
    EntryBuilder entry(10);
    entry.b(0, shipped.byte0).l(6, n % 50 == 0 ? 0xFFFFFFFF : stamp);
    if (shipped.kind == logOnlyStartStop)
        entry.b(2, 3).b(5, 25);
    else if (shipped.kind != unknownFormat)
        entry.w(2, static_cast<uint16_t>(0x0B00 + n % 256)).b(5, 61);
    return entry.bytes;
}

// Rewrite, reassign analysis and reallocate entries (no format byte, no stamp).
std::vector<uint8_t> IndexedEntry(uint8_t logIndex, uint16_t length, size_t n)
{
    const auto k = static_cast<uint16_t>(n);
    EntryBuilder entry(length);
    entry.w(0, static_cast<uint16_t>(1000 + 10 * k)).b(2, static_cast<uint8_t>(k % 16)).w(3, static_cast<uint16_t>(77 + k));
    if (length == 10)
        entry.l(5, 4096u << k).b(9, 0);
    else
        entry.b(5, static_cast<uint8_t>(9 + logIndex));
    return entry.bytes;
}

std::vector<uint8_t> GrownDefect(size_t n)
{
    const auto k = static_cast<uint16_t>(n);
    return EntryBuilder(9).bigWord(0, static_cast<uint16_t>(300 + 100 * k)).b(2, static_cast<uint8_t>(k % 16))
        .b(3, 5).w(4, 16).b(6, 7).w(7, 32).bytes;
}

// SHORT, EXTRA1 to EXTRA3, and an unknown format: words that hold their own
// addresses, most significant byte first.
std::vector<uint8_t> ServoEntry(uint8_t byte0, uint32_t stamp)
{
    EntryBuilder entry(1034);
    entry.b(0, byte0).w(2, 0x5A5A).l(1030, stamp);
    const uint16_t first = byte0 == 0x20 ? 0x0200 : byte0 == 0x40 ? 0x28F8 : byte0 == 0x60 ? 0x2AF8 : 0x2CF8;
    const uint16_t words = byte0 == 0x20 ? 502 : 512;
    for (uint16_t i = 0; i < words; ++i)
        entry.bigWord(6 + 2 * i, static_cast<uint16_t>(first + i));
    for (uint16_t i = 0; byte0 == 0x20 && i < 10; ++i)
        entry.bigWord(1010 + 2 * i, static_cast<uint16_t>(0x2FF0 + i));
    return entry.bytes;
}

std::span<const Shipped> MediaKinds(uint8_t generation)
{
    switch (generation) {
    case 9:
    case 10: return kMediaEarly;
    case 11: return kMedia11;
    case 12: return kMedia12;
    default: return kMedia13;
    }
}

} // namespace

std::vector<std::vector<uint8_t>> FamilyLogEntries(const FamilyProfile& profile, uint8_t logIndex, uint16_t entryLength,
                                                   size_t slots)
{
    std::vector<std::vector<uint8_t>> entries;
    auto each = [&](std::span<const Shipped> kinds, size_t count, auto make) {
        for (size_t n = 0; n < count; ++n)
            entries.push_back(make(kinds[n % kinds.size()], n, Stamp(logIndex, n)));
    };
    switch (logIndex) {
    case 0: each(kEvent, std::size(kEvent), Entry26); break;
    case 1: each(MediaKinds(profile.generation), MediaKinds(profile.generation).size(), Entry26); break;
    case 2: each(kHardware, std::size(kHardware), HardwareEntry); break;
    case 3: each(kSpare, std::size(kSpare), HardwareEntry); break;
    case 4: {
        const bool early = profile.generation <= 10;
        each(early ? std::span<const Shipped>(kLogOnlyEarly) : kLogOnlyLater, slots + kLogOnlyWrappedBy, LogOnlyEntry);
        const size_t unknown = entries.size() - kLogOnlyUnknownAge;
        entries[unknown] = LogOnlyEntry(kLogOnlyUnknown[early ? 0 : 1], unknown, Stamp(logIndex, unknown));
        break;
    }
    case 5:
    case 6:
    case 7:
        for (size_t n = 0; n < (logIndex == 6 ? 2u : 3u); ++n)
            entries.push_back(IndexedEntry(logIndex, entryLength, n));
        break;
    case 8:
        for (size_t n = 0; n < 6; ++n)
            entries.push_back(GrownDefect(n));
        break;
    default:
        for (uint8_t byte0 : {0x20, 0x40, 0x60, 0x80, 0x00})
            entries.push_back(ServoEntry(byte0, Stamp(logIndex, entries.size())));
        break;
    }
    return entries;
}
