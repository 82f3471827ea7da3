// The exerciser against what it claims, each figure from interleaved
// repetitions (bench/interleaved.h), the drives' request recorders off:
//  - the sequential loop on four emulated drives that answer at once,
//    against the same Read (10) and Write (10) calls made straight through
//    the builders, replayed on fresh drives;
//  - the overlapped run on fifteen drives with a latency of 80 us against a
//    run on one such drive, with transfers of 1 to 8 blocks so that the
//    emulated drives' own copying (on the same processor) does not swamp
//    the overlap, and for comparison with the default 1 to 100;
//  - the bytes a run sends to the terminal each second, sequential on the
//    four drives and overlapped on the fifteen.
// Usage: cso_bench [REPETITIONS] [SECONDS-A-RUN]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/exerciser_rig.h"
#include "bench/interleaved.h"
#include "cso/cso_random.h"
#include "emulator/emulated_device.h"
#include "platform/aspi/bus_manager.h"
#include "platform/headless_console.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr int kPasses = 40000;
constexpr uint32_t kBlocks = 2000;
constexpr uint16_t kBlockLength = 512;
constexpr int64_t kLatencyMicroseconds = 80;
constexpr uint16_t kShortTransfer = 8;   // blocks: at most 4 KiB
constexpr uint8_t kRead10 = 0x28;
constexpr uint64_t kTerminalBudget = 51200;   // bytes a second

// Emulated drives at IDs 0, 1, ... (the host's ID 7 skipped), every one
// selected, writable, over its whole medium.
struct Drives {
    BusManager bus;
    OperationCounter counter{bus};
    AdapterHandle handle{&counter, nullptr};
    CsoSettings settings;

    Drives(int count, int64_t latencyMicroseconds)
    {
        bus.addAdapter();
        for (uint8_t id = 0, placed = 0; placed < count; ++id) {
            if (id == kDefaultHostId) {
                continue;
            }
            DiskConfig config;
            config.blockCount = kBlocks;
            auto drive = MakeEmulatedDisk(config);
            drive->setLatencyMicroseconds(latencyMicroseconds);
            bus.attach(0, id, std::move(drive));
            CsoTargetSettings& target = settings.targets[id];
            target.selected = 1;
            target.writeProtect = 0;
            target.maxLba = kBlocks - 1;
            ++placed;
        }
    }
};

// Operations a second of a sequential run of a number of passes from the
// generator's first state.
double loopRate(std::vector<ReadWriteCall>* calls)
{
    Drives drives(4, 0);
    drives.counter.tracing = calls != nullptr;
    HeadlessConsole console;
    console.pause(kPasses - 1).extended(0x3D).key(' ');
    CsoRandomStateSet(1);
    ExerciserRun(console, drives.handle, drives.settings);
    if (calls != nullptr) {
        *calls = drives.counter.calls;
    }
    return drives.counter.rate();
}

// Operations a second of the same calls straight through the builders, on fresh drives.
double directRate(const std::vector<ReadWriteCall>& calls)
{
    Drives drives(4, 0);
    std::vector<uint8_t> buffer(kCsoBufferSize, 0);
    ScsiStatus status;
    for (const ReadWriteCall& call : calls) {
        if (call.opcode == kRead10) {
            static_cast<void>(
                ScsiRead10(status, &drives.handle, call.target, call.lba, call.blocks, buffer, kBlockLength));
        } else {
            static_cast<void>(ScsiWrite10(status, &drives.handle, call.target, 0, 0, call.lba, call.blocks, buffer,
                                          kBlockLength));
        }
    }
    return drives.counter.rate();
}

double latencyRate(int count, bool overlap, double seconds, uint16_t maximumTransfer)
{
    Drives drives(count, kLatencyMicroseconds);
    drives.settings.overlapTargets = overlap ? 1 : 0;
    drives.settings.maximumTransfer = maximumTransfer;
    TimedKeys keys;
    return TimedExerciserRate(drives.counter, drives.handle, drives.settings, seconds, keys);
}

// The terminal back end's work without a terminal: at most 30 shows a
// second, changed cells only, a cursor move and colour change per run of them.
class CountingConsole : public TimedKeys {
public:
    uint64_t bytes = 0;
    void show(const ConsoleScreen& screen, bool force) override
    {
        const Steady::time_point now = Steady::now();
        if (!force && now - last_ < std::chrono::milliseconds(33)) {
            return;
        }
        last_ = now;
        constexpr uint64_t kMoveBytes = 12;
        for (int row = 0; row < kConsoleRows; ++row) {
            bool inRun = false;
            for (int column = 0; column < kConsoleColumns; ++column) {
                const bool changed = force || !(screen.cells[row][column] == shown_.cells[row][column]);
                if (changed) {
                    bytes += inRun ? 1 : 1 + kMoveBytes;
                }
                inRun = changed;
            }
        }
        shown_ = screen;
    }

private:
    ConsoleScreen shown_;
    Steady::time_point last_;
};

double terminalBytesPerSecond(int count, int64_t latency, bool overlap, double seconds)
{
    Drives drives(count, latency);
    drives.settings.overlapTargets = overlap ? 1 : 0;
    CountingConsole console;
    const Steady::time_point start = Steady::now();
    TimedExerciserRate(drives.counter, drives.handle, drives.settings, seconds, console);
    return static_cast<double>(console.bytes) / std::chrono::duration<double>(Steady::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 1.0;
    Settings() = ProgramSettings{};

    std::vector<ReadWriteCall> calls;
    loopRate(&calls);   // the calls the loop makes, and a warm-up
    std::printf("the sequential loop makes %zu reads and writes in %d passes\n", calls.size(), kPasses);
    const InterleavedRatio loop =
        RepeatInterleaved(repetitions, [&] { return loopRate(nullptr); }, [&] { return directRate(calls); });
    PrintInterleaved("sequential loop / direct builder calls, 4 drives answering at once", loop, "loop",
                     "direct calls", "goal at least 0.9");

    const CsoSettings defaults;
    struct LatencyCase {
        const char* what;
        bool overlap;
        uint16_t maximumTransfer;
        const char* goal;
    };
    const LatencyCase cases[] = {
        {"overlapped run on 15 drives with 80 us latency / 1 drive, 1 to 8 blocks", true, kShortTransfer,
         "goal at least 10"},
        {"overlapped run on 15 drives with 80 us latency / 1 drive, 1 to 100 blocks", true, defaults.maximumTransfer,
         "for comparison: the drives' own copying counts"},
        {"sequential run on 15 drives with 80 us latency / 1 drive, 1 to 8 blocks", false, kShortTransfer,
         "for comparison: one command at a time"},
    };
    for (const LatencyCase& c : cases) {
        const InterleavedRatio figures = RepeatInterleaved(
            repetitions, [&] { return latencyRate(15, c.overlap, seconds, c.maximumTransfer); },
            [&] { return latencyRate(1, false, seconds, c.maximumTransfer); });
        PrintInterleaved(c.what, figures, "15 drives", "1 drive", c.goal);
    }

    const InterleavedRatio terminal = RepeatInterleaved(
        repetitions, [&] { return terminalBytesPerSecond(15, kLatencyMicroseconds, true, seconds); },
        [&] { return terminalBytesPerSecond(4, 0, false, seconds); });
    std::printf("terminal bytes a second (budget %llu): overlapped on 15 drives median %.0f, sequential on 4 "
                "drives median %.0f\n",
                static_cast<unsigned long long>(kTerminalBudget), Median(terminal.numerator),
                Median(terminal.denominator));
    return 0;
}
