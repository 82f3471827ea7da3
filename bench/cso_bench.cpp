// The exerciser's loop against the same builder calls made directly, on four
// emulated drives that answer at once; and the bytes a run would send to the
// terminal each second.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "cso/cso_random.h"
#include "cso/cso_run.h"
#include "emulator/emulated_device.h"
#include "forms/screen.h"
#include "platform/aspi/bus_manager.h"
#include "platform/byte_order.h"
#include "platform/headless_console.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint8_t kDrives[] = {0, 1, 2, 3};
constexpr int kPasses = 40000;
constexpr int kDisplayPasses = 400000;   // a few seconds, so the first full draw weighs little
constexpr uint8_t kRead10 = 0x28;

using Steady = std::chrono::steady_clock;

struct Call {
    uint8_t target;
    uint8_t opcode;
    uint32_t lba;
    uint16_t blocks;
};

// Keeps the Read (10) and Write (10) calls the run makes.
class TracingManager : public ScsiManager {
public:
    explicit TracingManager(BusManager& bus) : bus_(bus) {}
    std::vector<Call> calls;
    bool tracing = true;
    void send(std::span<uint8_t> block, std::span<uint8_t> data) override
    {
        const uint8_t* cdb = &block[0x40];
        if (tracing && block[0] == 0x02 && (cdb[0] == 0x28 || cdb[0] == 0x2A)) {
            calls.push_back({block[0x08], cdb[0], ReadBe32(cdb + 2), ReadBe16(cdb + 7)});
        }
        bus_.send(block, data);
    }
    void poll() override { bus_.poll(); }

private:
    BusManager& bus_;
};

// The terminal back end's work without a terminal: at most 30 shows a
// second, changed cells only, a cursor move and colour change per run of them.
class CountingConsole : public HeadlessConsole {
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

struct Bench {
    BusManager bus;
    TracingManager manager{bus};
    AdapterHandle handle{&manager, nullptr};
    CsoSettings settings;

    Bench()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        for (uint8_t id : kDrives) {
            DiskConfig config;
            config.blockCount = 2000;
            bus.attach(0, id, MakeEmulatedDisk(config));
            CsoTargetSettings& target = settings.targets[id];
            target.selected = 1;
            target.writeProtect = 0;
            target.maxLba = 1999;
        }
    }

    // Seconds of one run.
    double run(HeadlessConsole& console, int passes)
    {
        HeadlessConsoleScope scope(console);
        screenstartup("");
        console.pause(passes - 1).extended(0x3D).key(' ');
        const Steady::time_point start = Steady::now();
        CsoRun(&handle, settings, true);
        const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
        screenshutdown();
        return seconds;
    }

    // Seconds of the same calls straight through the builders.
    double direct(const std::vector<Call>& calls)
    {
        std::vector<uint8_t> buffer(51200, 0);
        ScsiStatus status;
        const Steady::time_point start = Steady::now();
        for (const Call& call : calls) {
            if (call.opcode == kRead10) {
                static_cast<void>(ScsiRead10(status, &handle, call.target, call.lba, call.blocks, buffer, 512));
            } else {
                static_cast<void>(ScsiWrite10(status, &handle, call.target, 0, 0, call.lba, call.blocks, buffer, 512));
            }
        }
        return std::chrono::duration<double>(Steady::now() - start).count();
    }
};

void CsoLoopAgainstDirectCalls(benchmark::State& state)
{
    for (auto _ : state) {
        Bench bench;
        HeadlessConsole console;
        CsoRandomStateSet(1);
        const double loop = bench.run(console, kPasses);
        bench.manager.tracing = false;
        const std::vector<Call> calls = bench.manager.calls;
        const double direct = bench.direct(calls);
        state.counters["cso_ops_per_s"] = static_cast<double>(calls.size()) / loop;
        state.counters["direct_ops_per_s"] = static_cast<double>(calls.size()) / direct;
        state.counters["ratio_goal_0.8"] = direct / loop;
    }
}
BENCHMARK(CsoLoopAgainstDirectCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

void CsoTerminalBytesPerSecond(benchmark::State& state)
{
    for (auto _ : state) {
        Bench bench;
        bench.manager.tracing = false;
        CountingConsole console;
        const double seconds = bench.run(console, kDisplayPasses);
        state.counters["terminal_bytes_per_s_goal_below_51200"] = static_cast<double>(console.bytes) / seconds;
        state.counters["run_seconds"] = seconds;
    }
}
BENCHMARK(CsoTerminalBytesPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
