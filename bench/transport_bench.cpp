// Commands per second through the whole road of a command (builder,
// ScsiExecute, request block, bus manager, emulated drive) against calling
// the disk model's command entry (DiskModel::execute) directly in the same
// run; beside it, against the emulated drive as the bus manager calls it
// (start, then poll). The same for the directly driven boards: the builder,
// ScsiExecute, the Vesko or Quillet transport and the simulated board in
// front of the same drive. The repetitions of all benchmarks run
// interleaved and each figure is the fastest repetition: the code's own
// cost, which other load on the machine only ever slows. Prints the ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/rate_reporter.h"
#include "emulator/board_machine.h"
#include "emulator/disk_model.h"
#include "emulator/emulated_device.h"
#include "emulator/quillet_board.h"
#include "emulator/vesko_board.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "scsi/quillet_controller.h"
#include "scsi/vesko_adapter.h"

namespace {

constexpr uint8_t kTarget = 0;
constexpr uint16_t kBlockLength = 512;
constexpr uint16_t kReadBlocks = 128;                // 64 KiB
constexpr uint32_t kReadBytes = kReadBlocks * kBlockLength;
constexpr uint8_t kQuilletBlocks = 125;              // 64,000 bytes: under the controller's FBFFh
constexpr int kRepetitions = 15;
constexpr double kRepetitionSeconds = 0.1;

DiskConfig benchDisk()
{
    DiskConfig config;
    config.blockLength = kBlockLength;
    return config;
}

// A bus with one emulated disk, its power-on unit attention taken.
struct TransportRig {
    BusManager bus;
    EmulatedDevice* drive = nullptr;
    AdapterHandle handle{&bus, nullptr};
    ScsiStatus status;

    TransportRig()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        auto device = MakeEmulatedDisk(benchDisk());
        drive = device.get();
        bus.attach(0, kTarget, std::move(device));
        static_cast<void>(ScsiTestUnitReady(status, &handle, kTarget));
    }
};

// A simulated board in slot 0 with the same disk, opened as its transport
// (the reset's waits on a test clock, so that the rig is quick to build).
struct BoardRig {
    BoardMachine machine;
    std::unique_ptr<VeskoAdapterRecord> vesko;
    std::unique_ptr<QuilletRecord> quillet;
    AdapterHandle handle;
    ScsiStatus status;

    explicit BoardRig(AdapterType type)
    {
        Settings() = ProgramSettings{};
        Settings().adapterType = type;
        PortIoInstall(&machine);
        auto device = MakeEmulatedDisk(benchDisk());
        if (type == adapterVesko) {
            machine.plug(0, std::make_unique<VeskoBoard>(0)).drives().attach(kTarget, std::move(device));
            TestClock clock;
            TestClockScope quickReset(clock);
            vesko = VeskoOpen();
            handle.vesko = vesko.get();
        } else {
            machine.plug(0, std::make_unique<QuilletBoard>(0)).drives().attach(kTarget, std::move(device));
            QuilletOpen(0, quillet);
            handle.quillet = quillet.get();
        }
        static_cast<void>(ScsiTestUnitReady(status, &handle, kTarget));   // takes the unit attention
    }
    ~BoardRig()
    {
        PortIoInstall(nullptr);
        Settings() = ProgramSettings{};
    }
};

struct DirectRig {
    DiskModel disk{benchDisk()};
    DirectRig()
    {
        std::array<uint8_t, 6> unitReady{};
        disk.execute(unitReady, directionNone, {});
    }
};

void UnitReadyDirect(benchmark::State& state)
{
    DirectRig rig;
    const std::array<uint8_t, 6> cdb{};
    for (auto _ : state) {
        DiskAnswer answer = rig.disk.execute(cdb, directionNone, {});
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(state.iterations());
}

// The drive's entry as the bus manager uses it: one request, one poll.
void driveCommand(EmulatedDevice& drive, const DeviceRequest& request)
{
    drive.start(request);
    DeviceOutcome outcome;
    benchmark::DoNotOptimize(drive.poll(outcome));
    benchmark::DoNotOptimize(outcome);
}

void UnitReadyDrive(benchmark::State& state)
{
    TransportRig rig;
    DeviceRequest request;
    request.cdbLength = 6;
    for (auto _ : state) {
        driveCommand(*rig.drive, request);
    }
    state.SetItemsProcessed(state.iterations());
}

void UnitReadyTransport(benchmark::State& state)
{
    TransportRig rig;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScsiTestUnitReady(rig.status, &rig.handle, kTarget));
    }
    state.SetItemsProcessed(state.iterations());
}

// The disk model's own entry for a Read (10) of blocks at LBA 1000h.
void readDirect(benchmark::State& state, uint8_t blocks)
{
    DirectRig rig;
    std::vector<uint8_t> buffer(size_t{blocks} * kBlockLength);
    const std::array<uint8_t, 10> cdb{0x28, 0, 0, 0, 0x10, 0, 0, 0, blocks, 0};
    for (auto _ : state) {
        DiskAnswer answer = rig.disk.execute(cdb, directionIn, buffer);
        benchmark::DoNotOptimize(answer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Read64kDirect(benchmark::State& state) { readDirect(state, kReadBlocks); }

void Read125Direct(benchmark::State& state) { readDirect(state, kQuilletBlocks); }

// The same read through a builder, ScsiExecute, a board's transport and the board.
void readThroughBoard(benchmark::State& state, AdapterType type, uint8_t blocks)
{
    BoardRig rig(type);
    std::vector<uint8_t> buffer(size_t{blocks} * kBlockLength);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScsiRead10(rig.status, &rig.handle, kTarget, 0x1000, blocks, buffer, kBlockLength));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Read64kVesko(benchmark::State& state) { readThroughBoard(state, adapterVesko, kReadBlocks); }

void Read125Quillet(benchmark::State& state) { readThroughBoard(state, adapterQuillet, kQuilletBlocks); }

void Read64kDrive(benchmark::State& state)
{
    TransportRig rig;
    std::vector<uint8_t> buffer(kReadBytes);
    DeviceRequest request;
    request.cdb = {0x28, 0, 0, 0, 0x10, 0, 0, 0, kReadBlocks, 0};
    request.cdbLength = 10;
    request.direction = directionIn;
    request.data = buffer;
    for (auto _ : state) {
        driveCommand(*rig.drive, request);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Read64kTransport(benchmark::State& state)
{
    TransportRig rig;
    std::vector<uint8_t> buffer(kReadBytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScsiRead10(rig.status, &rig.handle, kTarget, 0x1000, kReadBlocks, buffer, kBlockLength));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void Register(const char* name, void (*function)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, function)
        ->Repetitions(kRepetitions)
        ->MinTime(kRepetitionSeconds)
        ->ComputeStatistics("fastest", Fastest)
        ->ReportAggregatesOnly(true);
}

// name: the benchmarks' common stem ("UnitReady", "Read64k").
void printRatios(const RateReporter& reporter, const char* what, const std::string& name, double goal)
{
    const double transport = reporter.rate(name + "Transport");
    const double drive = reporter.rate(name + "Drive");
    const double model = reporter.rate(name + "Direct");
    if (transport <= 0 || drive <= 0 || model <= 0) {
        return;
    }
    std::printf("%s: %.0f commands/s through the transport (fastest repetitions)\n", what, transport);
    std::printf("  against DiskModel::execute (%.0f/s):            ratio %.2f (goal %.1f)\n", model,
                transport / model, goal);
    std::printf("  against the drive's start and poll (%.0f/s):    ratio %.2f\n", drive, transport / drive);
}

void printBoardRatio(const RateReporter& reporter, const char* what, const std::string& board,
                     const std::string& direct)
{
    const double through = reporter.rate(board);
    const double model = reporter.rate(direct);
    if (through <= 0 || model <= 0) {
        return;
    }
    std::printf("%s: %.0f commands/s (fastest repetitions)\n", what, through);
    std::printf("  against DiskModel::execute (%.0f/s):            ratio %.2f (goal 0.5)\n", model, through / model);
}

} // namespace

int main(int argc, char** argv)
{
    BenchmarkStartInterleaved(argc, argv);
    Register("UnitReadyDirect", UnitReadyDirect);
    Register("UnitReadyDrive", UnitReadyDrive);
    Register("UnitReadyTransport", UnitReadyTransport);
    Register("Read64kDirect", Read64kDirect);
    Register("Read64kDrive", Read64kDrive);
    Register("Read64kTransport", Read64kTransport);
    Register("Read64kVesko", Read64kVesko);
    Register("Read125Direct", Read125Direct);
    Register("Read125Quillet", Read125Quillet);
    RateReporter reporter("fastest");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, "Test Unit Ready", "UnitReady", 0.5);
    printRatios(reporter, "Read (10) of 64 KiB", "Read64k", 0.9);
    printBoardRatio(reporter, "Read (10) of 64 KiB through the Vesko adapter", "Read64kVesko", "Read64kDirect");
    printBoardRatio(reporter, "Read (10) of 125 blocks through the Quillet controller", "Read125Quillet",
                    "Read125Direct");
    benchmark::Shutdown();
    return 0;
}
