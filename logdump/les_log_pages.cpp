#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "logdump/entry_format.h"
#include "logdump/les_sections.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/text_file.h"

namespace {

// Log page 3Fh: the bytes the section decodes at the most (offsets 0 to 174).
constexpr size_t kStatisticsRecord = 175;
constexpr size_t kPageLengthOffset = 2;

// Offsets of the retry statistics: current and previous retries, sectors.
struct RetryFields {
    const char* label;
    size_t current;
    size_t previous;
    size_t sectors;
};

constexpr RetryFields kRetries[] = {
    {"Write Retry", 16, 18, 8},
    {"Read  Retry", 36, 38, 28},
    {"Seek  Retry", 56, 58, 48},
};

constexpr size_t kCssCount = 68;
constexpr size_t kSpinUpTimes = 84;
constexpr size_t kSpinUpCount = 10;
constexpr size_t kRdmAvailable = 122;
constexpr size_t kRdmTotal = 124;
constexpr size_t kPowerOnHours = 132;
constexpr size_t kPowerOnSeconds = 136;
constexpr size_t kTemperatures = 146;
constexpr size_t kTemperatureCount = 4;
constexpr size_t kFlyHeights = 155;
constexpr size_t kFlyHeightCount = 10;
constexpr int16_t kFlyHeightClass = 14;
constexpr uint32_t kSecondsPerHour = 3600;
constexpr uint32_t kSecondsPerMinute = 60;

// Log page 3Ah.
constexpr char kSignature[] = {'E', 'R', 'L', 'G'};
constexpr size_t kUnsignedDump = 128;
constexpr size_t kPointerOffset = 16;
constexpr size_t kLogHeader = 32;
constexpr size_t kEntryLength = 32;
constexpr uint16_t kEntryLimitClass14 = 159;
constexpr uint16_t kEntryLimit = 254;
constexpr uint32_t kSecondsPerHalfHour = 1800;
constexpr uint32_t kTwentiethsPerSecond = 20;

// Entry fields (little-endian words at these offsets).
constexpr size_t kEntryLba = 4;
constexpr size_t kEntryCylinder = 8;
constexpr size_t kEntryHeadSector = 10;
constexpr size_t kEntryStatus = 12;
constexpr size_t kEntryCount = 26;
constexpr size_t kEntryTemperature = 28;
// DErp, ESta, DErr, RWSt, SpnS, DrvS, VGA: the order the line shows them in.
constexpr size_t kEntryStatusWords[] = {14, 16, 18, 30, 20, 22, 24};
// A microcode change: the previous code's characters, then the new code's.
constexpr size_t kPreviousCode[] = {18, 19, 16, 17};
constexpr size_t kNewCode[] = {4, 5, 6, 7};

constexpr uint8_t kCodeChange = 0xFF;

struct EntryType {
    uint8_t type;
    const char* name;
};

constexpr EntryType kEntryTypes[] = {
    {0x11, "RSE"},     {0x12, "RHE"},     {0x21, "WSE"},  {0x22, "WHE"},  {0x31, "ADR RSE"},
    {0x32, "ADR RHE"}, {0x40, "TAR"},     {0x42, "ADR WHE"}, {0xC1, "SND DIA"}, {0xC2, "LOG SEL"},
    {0xC3, "MDSL"},    {0xC4, "REAS"},    {0xCF, "FMT"},
};

const char* EntryTypeName(uint8_t type)
{
    const auto* found =
        std::find_if(std::begin(kEntryTypes), std::end(kEntryTypes), [type](const EntryType& row) { return row.type == type; });
    return found != std::end(kEntryTypes) ? found->name : nullptr;
}

std::string EntryCode(const uint8_t* entry, const size_t (&offsets)[4])
{
    std::string code;
    for (size_t offset : offsets)
        code += DumpTextChar(entry[offset], textInReport);
    return code;
}

std::string EntryLine(const uint8_t* entry, const char* name)
{
    const uint16_t place = ReadLe16(entry + kEntryHeadSector);
    std::string line = DosFormat("%07lX ", static_cast<unsigned long>(ReadLe32(entry + kEntryLba)));
    line += DosFormat("%05u %01u %03u  ", ReadLe16(entry + kEntryCylinder), place >> 12u, place & 0x0FFFu);
    for (size_t offset : kEntryStatusWords)
        line += DosFormat("%04X ", ReadLe16(entry + offset));
    line += DosFormat("%03u ", ReadLe16(entry + kEntryCount));
    line += DosFormat("%02u ", ReadLe16(entry + kEntryTemperature));
    line += DosFormat("%04X ", ReadLe16(entry + kEntryStatus));
    line += name;
    line += '\n';
    return line;
}

} // namespace

std::string LesDriveStatistics(std::span<const uint8_t> page, const TargetEntry& entry)
{
    std::array<uint8_t, kStatisticsRecord> record{};
    std::copy_n(page.begin(), std::min(page.size(), record.size()), record.begin());
    const size_t decoded = std::min<size_t>(ReadBe16(&record[kPageLengthOffset]), std::min(page.size(), record.size()));
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(decoded), record.end(), uint8_t{0});
    const uint8_t* r = record.data();

    std::string text = "\n\nDrive Statistics\n----------------\n";
    for (const RetryFields& retry : kRetries)
        text += DosFormat("%s %3u (Prev %3u) on %lu sectors\n", retry.label, ReadBe16(r + retry.current),
                          ReadBe16(r + retry.previous), static_cast<unsigned long>(ReadBe32(r + retry.sectors)));
    text += DosFormat("CSS count = %lu \n", static_cast<unsigned long>(ReadBe32(r + kCssCount)));
    text += "Spinup time ";
    for (size_t i = 0; i < kSpinUpCount; ++i)
        text += DosFormat(i == 0 ? "%2u" : "/%2u", r[kSpinUpTimes + i]);
    text += " \n";
    const int available = ReadBe16(r + kRdmAvailable);
    const int total = ReadBe16(r + kRdmTotal);
    text += DosFormat("RDM   %d available in total %d (%d used)\n", available, total, total - available);
    const uint64_t seconds = uint64_t{ReadBe32(r + kPowerOnHours)} * kSecondsPerHour + ReadBe16(r + kPowerOnSeconds);
    text += DosFormat("Power_On_Hour = %llu:%02u:%02u \n", static_cast<unsigned long long>(seconds / kSecondsPerHour),
                      static_cast<unsigned>(seconds % kSecondsPerHour / kSecondsPerMinute),
                      static_cast<unsigned>(seconds % kSecondsPerMinute));
    text += "Temperature = ";
    for (size_t i = 0; i < kTemperatureCount; ++i)
        text += DosFormat(i == 0 ? "%2u" : "/%2u", r[kTemperatures + i]);
    text += '\n';
    if (entry.driveClass == kFlyHeightClass) {
        text += "Fly Height = ";
        for (size_t i = 0; i < kFlyHeightCount; ++i)
            text += DosFormat(i == 0 ? "%04x" : "/%04x", ReadBe16(r + kFlyHeights + 2 * i));
        text += " \n";
    }
    return text;
}

uint16_t LesInternalLogLimit(const TargetEntry& entry)
{
    return entry.driveClass == kFirstLogPageClass ? kEntryLimitClass14 : kEntryLimit;
}

std::string LesInternalLog(std::span<const uint8_t> page, const TargetEntry& entry)
{
    std::string text;
    if (page.size() < sizeof kSignature || std::memcmp(page.data(), kSignature, sizeof kSignature) != 0) {
        ConsolePrint("Data may NOT contain Log Data. \n");
        text += TextWithCrLf(LesHexDump(page.first(std::min(page.size(), kUnsignedDump))));
    }
    const unsigned pointer = page.size() >= kPointerOffset + 2 ? ReadLe16(&page[kPointerOffset]) : 0;
    text += DosFormat("\r\n <<< Internal Log >>>>>   Ptr=%04X [%03u] \r\n", pointer,
                      pointer / static_cast<unsigned>(kEntryLength) + 1);
    text += "[nnn] hhhh:mm:ss LBA     Cyl   H Sec  DErp ESta DErr RWSt SpnS DrvS VGA  Cnt Tp ST\r\n";
    const size_t limit = LesInternalLogLimit(entry);
    for (size_t i = 0; i < limit && kLogHeader + (i + 1) * kEntryLength <= page.size(); ++i) {
        const uint8_t* e = &page[kLogHeader + i * kEntryLength];
        const uint32_t time = ReadLe16(e) * kSecondsPerHalfHour + ReadLe16(e + 2) / kTwentiethsPerSecond;
        if (i > 0 && time == 0)
            break;
        text += DosFormat("[%03u] %04u:%02u:%02u ", static_cast<unsigned>(i + 1), time / kSecondsPerHour & 0xFFFFu,
                          time % kSecondsPerHour / kSecondsPerMinute, time % kSecondsPerMinute);
        const uint8_t type = e[kEntryStatus];
        if (type == kCodeChange) {
            text += "Previous Code: ";
            text += EntryCode(e, kPreviousCode);
            text += "    New Code: ";
            text += EntryCode(e, kNewCode);
            text += " uCHG\n";
        } else if (const char* name = EntryTypeName(type)) {
            text += EntryLine(e, name);
        } else {
            text += '\n';
        }
    }
    text += "=== Log end ===\n";
    return text;
}
