#include "logdump/poh_print.h"

#include "logdump/entry_format.h"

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

// hours:mm:ss.hh with the hours in a width, as "%5u", "%05u" or "%u" print them.
void AppendPoh(std::string& out, const Poh& p, int hoursWidth, char hoursFill)
{
    AppendDecimal(out, p.hours, hoursWidth, hoursFill);
    out += ':';
    AppendDecimal(out, p.minutes, 2, '0');
    out += ':';
    AppendDecimal(out, p.seconds, 2, '0');
    out += '.';
    AppendDecimal(out, p.hundredths, 2, '0');
}

} // namespace

void PohAppend(std::string& out, uint32_t stamp)
{
    if (stamp == kPohNotAvailable) {
        out += " Not_Available";
        return;
    }
    Poh p = Split(stamp);
    p.hours %= 65536;
    AppendPoh(out, p, 5, ' ');
}

void PohCsvAppend(std::string& out, uint32_t stamp)
{
    if (stamp == kPohNotAvailable) {
        out += "'Not_Available'";
        return;
    }
    Poh p = Split(stamp);
    p.hours %= 65536;
    out += '\'';
    AppendPoh(out, p, 5, '0');
    out += '\'';
}

std::string PohText(uint32_t stamp)
{
    std::string text;
    PohAppend(text, stamp);
    return text;
}

std::string PohCsvText(uint32_t stamp)
{
    std::string text;
    PohCsvAppend(text, stamp);
    return text;
}

std::string PohWideText(uint64_t stamp)
{
    std::string text;
    AppendPoh(text, Split(stamp & 0xFFFFFFFFFFFFull), 0, ' ');
    return text;
}

bool PohPrint(DumpWriter& report, uint32_t stamp)
{
    return report.write(PohText(stamp));
}

bool PohPrintCsv(DumpWriter& csv, uint32_t stamp)
{
    return csv.write(PohCsvText(stamp));
}

bool PohPrintWide(DumpWriter& report, uint64_t stamp)
{
    return report.write(PohWideText(stamp));
}
