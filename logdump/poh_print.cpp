#include "logdump/poh_print.h"

#include "platform/dos_format.h"

namespace {

constexpr uint64_t kPerSecond = 20;
constexpr uint64_t kPerMinute = 60 * kPerSecond;
constexpr uint64_t kPerHour = 60 * kPerMinute;
constexpr uint64_t kHundredthsPerTick = 100 / kPerSecond;

struct Poh {
    uint64_t hours;
    unsigned minutes;
    unsigned seconds;
    unsigned hundredths;
};

// Whole-number split, so no stamp prints a hundredth low.
Poh Split(uint64_t stamp)
{
    uint64_t rest = stamp % kPerHour;
    return Poh{stamp / kPerHour, static_cast<unsigned>(rest / kPerMinute),
               static_cast<unsigned>(rest % kPerMinute / kPerSecond),
               static_cast<unsigned>(rest % kPerSecond * kHundredthsPerTick)};
}

} // namespace

std::string PohText(uint32_t stamp)
{
    if (stamp == kPohNotAvailable)
        return " Not_Available";
    Poh p = Split(stamp);
    return DosFormat("%5u:%02u:%02u.%02u", static_cast<unsigned>(p.hours % 65536), p.minutes, p.seconds,
                     p.hundredths);
}

std::string PohCsvText(uint32_t stamp)
{
    if (stamp == kPohNotAvailable)
        return "'Not_Available'";
    Poh p = Split(stamp);
    return DosFormat("'%05u:%02u:%02u.%02u'", static_cast<unsigned>(p.hours % 65536), p.minutes, p.seconds,
                     p.hundredths);
}

std::string PohWideText(uint64_t stamp)
{
    Poh p = Split(stamp & 0xFFFFFFFFFFFFull);
    return DosFormat("%llu:%02u:%02u.%02u", static_cast<unsigned long long>(p.hours), p.minutes, p.seconds,
                     p.hundredths);
}

bool PohPrint(TextFileWriter& report, uint32_t stamp)
{
    return report.write(PohText(stamp));
}

bool PohPrintCsv(TextFileWriter& csv, uint32_t stamp)
{
    return csv.write(PohCsvText(stamp));
}

bool PohPrintWide(TextFileWriter& report, uint64_t stamp)
{
    return report.write(PohWideText(stamp));
}
