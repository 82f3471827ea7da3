// The NORMAL event entry printed as a report line and a comma-separated
// record by the table printer, against the same line and record made with
// std::snprintf, in the same run. The repetitions run interleaved and each
// figure is the median repetition. Prints the ratio.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/rate_reporter.h"
#include "logdump/dump_printers.h"

namespace {

constexpr int kRepetitions = 15;
constexpr double kRepetitionSeconds = 0.1;
constexpr double kGoal = 0.5;

// Keeps the last text written, as a file's buffer would take it.
class SinkWriter : public DumpWriter {
public:
    bool write(std::string_view text) override
    {
        last.assign(text);
        return true;
    }
    bool failed() const override { return false; }
    const std::string& path() const override { return last; }
    std::string last;
};

// The Part's NORMAL example: format 05h, UEC 0A31h, retries 3 and 1,
// recovery 12h, command 28h, 2 x 65536 bytes, cylinder 1200, head 4,
// sector 77, temperature 41, one hour on.
const std::vector<uint8_t> kEntry = {0x05, 0x12, 0x31, 0x0A, 3, 1, 0x28, 2, 0, 0, 0, 0xB0, 0x04,
                                     4,    0x4D, 0,    0,    0, 0, 0,    0, 41, 0x40, 0x19, 0x01, 0};

void TablePrinterNormal(benchmark::State& state)
{
    DumpPrinterSet printers;
    LogEntryPrinter* printer = printers.printerFor(0, printerEvent);
    SinkWriter report;
    SinkWriter csv;
    uint32_t number = 1;
    for (auto _ : state) {
        int16_t formatMemory = 0;
        benchmark::DoNotOptimize(printer->entry(report, kEntry, number++, formatMemory, &csv));
        benchmark::DoNotOptimize(report.last.data());
        benchmark::DoNotOptimize(csv.last.data());
    }
    state.SetItemsProcessed(state.iterations());
}

uint16_t Word(size_t at) { return static_cast<uint16_t>(kEntry[at] | kEntry[at + 1] << 8); }
uint32_t Long(size_t at) { return Word(at) | static_cast<uint32_t>(Word(at + 2)) << 16; }

// Widens the exponent that follows "E+" or "E-" in place to three digits.
void WidenInPlace(char* text, int& length)
{
    char* e = std::strchr(text, 'E');
    if (e == nullptr || std::strlen(e + 2) < 2 || (e[4] >= '0' && e[4] <= '9'))
        return;
    std::memmove(e + 3, e + 2, static_cast<size_t>(text + length - (e + 2)) + 1);
    e[2] = '0';
    ++length;
}

void SnprintfNormal(benchmark::State& state)
{
    SinkWriter report;
    SinkWriter csv;
    char line[256];
    char record[256];
    uint32_t number = 1;
    for (auto _ : state) {
        uint32_t stamp = Long(22);
        unsigned hours = stamp / 72000;
        unsigned minutes = stamp / 1200 % 60;
        unsigned seconds = stamp / 20 % 60;
        unsigned hundredths = stamp % 20 * 5;
        double bytes = Long(7) * 65536.0;
        int length = std::snprintf(line, sizeof line,
                                   "%5u #%02X #%04X %2u  %2u #%02X  #%02X    %3u    %+#8.6lE    #%02X  %5u:%02u:%02u.%02u"
                                   " %3u %2u #%04X\n",
                                   number, kEntry[0], Word(2), kEntry[4], kEntry[5], kEntry[1], kEntry[6], kEntry[21],
                                   bytes, kEntry[18], hours, minutes, seconds, hundredths, Word(11), kEntry[13],
                                   Word(14));
        WidenInPlace(line, length);
        int recordLength = std::snprintf(
            record, sizeof record,
            "'04%u' '%02X' '%04X' '%u' '%u' '%02X' '%02X' '%u' '%+8.6lE' '%u' '%u' '%04X' '%05u:%02u:%02u.%02u'\n",
            kEntry[0], kEntry[0], Word(2), kEntry[4], kEntry[5], kEntry[1], kEntry[6], kEntry[21], bytes, Word(11),
            kEntry[13], Word(14), hours, minutes, seconds, hundredths);
        WidenInPlace(record, recordLength);
        report.write(std::string_view(line, static_cast<size_t>(length)));
        csv.write(std::string_view(record, static_cast<size_t>(recordLength)));
        ++number;
        benchmark::DoNotOptimize(report.last.data());
        benchmark::DoNotOptimize(csv.last.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// Both sides must make the same bytes, or the ratio compares different work.
bool SameOutput()
{
    DumpPrinterSet printers;
    SinkWriter report;
    SinkWriter csv;
    int16_t formatMemory = 0;
    printers.printerFor(0, printerEvent)->entry(report, kEntry, 17, formatMemory, &csv);
    return report.last == "   17 #05 #0A31  3   1 #12  #28     41    +1.310720E+005    #00      1:00:00.00 1200  4 #004D\n" &&
           csv.last == "'045' '05' '0A31' '3' '1' '12' '28' '41' '+1.310720E+005' '1200' '4' '004D' '00001:00:00.00'\n";
}

void Register(const char* name, void (*function)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, function)
        ->Repetitions(kRepetitions)
        ->MinTime(kRepetitionSeconds)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    if (!SameOutput()) {
        std::printf("the table printer's NORMAL line differs from the reference\n");
        return 1;
    }
    BenchmarkStartInterleaved(argc, argv);
    Register("TablePrinterNormal", TablePrinterNormal);
    Register("SnprintfNormal", SnprintfNormal);
    RateReporter reporter("median");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double table = reporter.rate("TablePrinterNormal");
    double reference = reporter.rate("SnprintfNormal");
    if (table > 0 && reference > 0)
        std::printf("NORMAL event line and record: %.0f entries/s by the table printer, %.0f/s by std::snprintf:"
                    " ratio %.2f (goal %.1f, median repetitions)\n",
                    table, reference, table / reference, kGoal);
    benchmark::Shutdown();
    return 0;
}
