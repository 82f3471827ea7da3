// Log pages 3Fh (drive statistics, big-endian) and 3Ah (internal log,
// little-endian) of the log-page generations.

#include <algorithm>
#include <cstring>

#include "emulator/family_pages.h"
#include "platform/byte_order.h"

namespace {

constexpr uint8_t kStatisticsPage = 0x3F;
constexpr uint16_t kStatisticsLength = 175;   // bytes 2-3: the last fly height is byte 174
constexpr size_t kPageHeader = 4;
constexpr uint32_t kHighSectors = 0x80000000;

constexpr size_t kLogHeader = 32;
constexpr size_t kEntryLength = 32;
constexpr uint8_t kCodeChangeType = 0xFF;
constexpr uint8_t kMarkerType = 0xF6;
constexpr uint16_t kAddedHalfHours = 40;   // the first entry added after shipping; one half hour apart

struct ShippedEntry {
    uint16_t halfHours;
    uint16_t twentieths;
    uint32_t lba;
    uint16_t cylinder;
    uint8_t head;
    uint16_t sector;
    uint8_t type;
};

// Every named type, one without a name (55h), then a microcode change.
constexpr ShippedEntry kShippedEntries[] = {
    {0, 0, 0x0001F400, 1021, 3, 117, 0x11},  {2, 100, 0x0003E800, 2042, 1, 9, 0x12},
    {5, 7200, 0x00A00000, 3063, 7, 200, 0x21}, {6, 35999, 0x00A00010, 3063, 7, 216, 0x22},
    {7, 20, 0x00000400, 4, 0, 24, 0x31},     {8, 40, 0x00000800, 8, 1, 48, 0x32},
    {9, 30, 0x0FFFFFFF, 65535, 15, 4095, 0x40}, {10, 60, 0x00001000, 16, 2, 64, 0x42},
    {11, 80, 0, 0, 0, 0, 0xC1},              {12, 100, 0, 0, 0, 0, 0xC2},
    {13, 120, 0, 0, 0, 0, 0xC3},             {14, 140, 0x00123456, 291, 4, 86, 0xC4},
    {15, 160, 0, 0, 0, 0, 0xCF},             {16, 180, 0x00654321, 1617, 5, 33, 0x55},
    {17, 15, 0, 0, 0, 0, kCodeChangeType},
};

void PutCode(InternalLogEntry& entry, const char* previous, const char* next)
{
    // The previous code's characters 1 and 2 at 18, 3 and 4 at 16; the new code's in order at 4.
    constexpr size_t kPrevious[] = {18, 19, 16, 17};
    for (size_t i = 0; i < 4; ++i) {
        entry[kPrevious[i]] = static_cast<uint8_t>(previous[i]);
        entry[4 + i] = static_cast<uint8_t>(next[i]);
    }
}

InternalLogEntry EntryOf(const ShippedEntry& shipped, size_t index, const FamilyProfile& profile)
{
    InternalLogEntry entry{};
    WriteLe16(&entry[0], shipped.halfHours);
    WriteLe16(&entry[2], shipped.twentieths);
    entry[12] = shipped.type;
    if (shipped.type == kCodeChangeType) {
        char previous[] = {profile.revision[0], profile.revision[1], profile.revision[2],
                           static_cast<char>(profile.revision[3] - 1)};
        PutCode(entry, previous, profile.revision);
        return entry;
    }
    WriteLe32(&entry[4], shipped.lba);
    WriteLe16(&entry[8], shipped.cylinder);
    WriteLe16(&entry[10], static_cast<uint16_t>(shipped.head << 12 | shipped.sector));
    entry[13] = static_cast<uint8_t>(index + 1);
    // DErp, ESta, DErr, SpnS, DrvS, VGA, RWSt: each its own value.
    constexpr size_t kStatusWords[] = {14, 16, 18, 20, 22, 24, 30};
    for (size_t word = 0; word < std::size(kStatusWords); ++word)
        WriteLe16(&entry[kStatusWords[word]], static_cast<uint16_t>(0x1000 * (word + 1) + 0x10 * index + profile.generation % 16));
    WriteLe16(&entry[26], static_cast<uint16_t>(index + 1));
    WriteLe16(&entry[28], static_cast<uint16_t>(30 + index));
    return entry;
}

} // namespace

std::vector<uint8_t> FamilyStatisticsPage(const FamilyProfile& profile)
{
    std::vector<uint8_t> page(kPageHeader + kStatisticsLength, 0);
    page[0] = kStatisticsPage;
    WriteBe16(&page[2], kStatisticsLength);
    WriteBe32(&page[8], kHighSectors + 1200000);
    WriteBe16(&page[16], 12);
    WriteBe16(&page[18], 9);
    WriteBe32(&page[28], kHighSectors + 2400000);
    WriteBe16(&page[36], 31);
    WriteBe16(&page[38], 27);
    WriteBe32(&page[48], kHighSectors + 3600000);
    WriteBe16(&page[56], 4);
    WriteBe16(&page[58], 2);
    WriteBe32(&page[68], kHighSectors + 518);
    for (size_t i = 0; i < 10; ++i)
        page[84 + i] = static_cast<uint8_t>(60 + i);
    WriteBe16(&page[122], 240);
    WriteBe16(&page[124], 256);
    WriteBe32(&page[132], 17532);
    WriteBe16(&page[136], 1234);
    for (size_t i = 0; i < 4; ++i)
        page[146 + i] = static_cast<uint8_t>(38 + i);
    for (size_t i = 0; i < 10; ++i)
        WriteBe16(&page[155 + 2 * i], static_cast<uint16_t>(0x0400 + 0x10 * i + profile.generation));
    return page;
}

std::vector<uint8_t> FamilyInternalLogPage(const FamilyProfile& profile, std::span<const InternalLogEntry> added)
{
    std::vector<InternalLogEntry> entries;
    for (size_t i = 0; i < std::size(kShippedEntries); ++i)
        entries.push_back(EntryOf(kShippedEntries[i], i, profile));
    for (size_t i = 0; i < added.size(); ++i) {
        InternalLogEntry entry = added[i];
        WriteLe16(&entry[0], static_cast<uint16_t>(kAddedHalfHours + i));
        WriteLe16(&entry[2], 0);
        entries.push_back(entry);
    }
    std::vector<uint8_t> page(kLogHeader + entries.size() * kEntryLength, 0);
    std::memcpy(page.data(), "ERLG", 4);
    WriteLe16(&page[16], static_cast<uint16_t>(entries.size() * kEntryLength));
    for (size_t i = 0; i < entries.size(); ++i)
        std::copy(entries[i].begin(), entries[i].end(), page.begin() + static_cast<std::ptrdiff_t>(kLogHeader + i * kEntryLength));
    return page;
}

InternalLogEntry FamilyMarkerLogEntry(const ErrorLogMarker& marker)
{
    InternalLogEntry entry{};
    entry[12] = kMarkerType;
    std::copy(marker.begin(), marker.end(), entry.begin() + 14);
    return entry;
}

InternalLogEntry FamilyCodeChangeEntry(const char* previous, const char* next)
{
    InternalLogEntry entry{};
    entry[12] = kCodeChangeType;
    PutCode(entry, previous, next);
    return entry;
}
