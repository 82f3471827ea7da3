// Format Unit of four emulated drives at once against one, through the
// whole form on a console without a display (the rows chosen in the option
// store, F2 and Y pressed): each drive's immediate format runs 3 s, and the
// four run side by side, so that four should take hardly longer than one.
// A side's figure is the time from the form's start to its end; the ratio
// comes from repetitions that run both sides in turn (bench/interleaved.h),
// each on freshly scanned drives.
// Usage: format_bench [REPETITIONS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/f2_yes_console.h"
#include "bench/interleaved.h"
#include "emulator/emulated_device.h"
#include "platform/aspi/bus_manager.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/program_settings.h"
#include "shell/bus_scan.h"
#include "utility/format_unit_form.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr int kDrives = 4;
constexpr int64_t kFormatMilliseconds = 3000;
constexpr uint16_t kChosen = 1;
constexpr int16_t kDriveClass = 10;

// Seconds to format drives 0 to count - 1 through the form.
double FormatSeconds(int count)
{
    BusManager bus;
    bus.addAdapter();
    DiskConfig config;
    config.formatMilliseconds = kFormatMilliseconds;
    for (uint8_t id = 0; id < count; ++id) {
        bus.attach(0, id, MakeEmulatedDisk(config));
    }
    AdapterHandle handle{&bus, nullptr};
    TargetTable table;
    TargetTableScan(&handle, table);
    // The scan calls these drives of no known family; the form formats drives of a class.
    for (uint8_t id = 0; id < count; ++id) {
        table[id].driveClass = kDriveClass;
    }
    OptionStore store;
    optionstoreinit(store);
    for (int id = 0; id < count; ++id) {
        optionput(store, DosFormat("FormatFormat?%1d", id), sizeof kChosen, &kChosen);
    }
    F2YesConsole console;
    const Steady::time_point start = Steady::now();
    const uint16_t result = FormatScreen(table, &handle, store);
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    if (result != rcOk) {
        std::fprintf(stderr, "the format of %d drives answered %u\n", count, result);
        std::exit(1);
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Settings() = ProgramSettings{};
    // Each side answers seconds, so the ratio is the time of four over the time of one.
    const InterleavedRatio figures =
        RepeatInterleaved(repetitions, [] { return FormatSeconds(kDrives); }, [] { return FormatSeconds(1); });
    const auto [low, high] = std::minmax_element(figures.ratios.begin(), figures.ratios.end());
    std::printf("Format Unit of %d emulated drives of %.0f s each / of one, time: ratio %.3f (spread %.3f-%.3f over "
                "%zu repetitions; goal at most 1.2)\n",
                kDrives, kFormatMilliseconds / 1000.0, Median(figures.ratios), *low, *high, figures.ratios.size());
    std::printf("  %d drives: median %.2f s\n  1 drive: median %.2f s\n", kDrives, Median(figures.numerator),
                Median(figures.denominator));
    return 0;
}
