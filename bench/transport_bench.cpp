// Commands per second through the whole road of a command (builder,
// ScsiExecute, request block, bus manager, emulated drive) against calling
// the disk model's command entry (DiskModel::execute) directly in the same
// run; beside it, against the emulated drive as the bus manager calls it
// (start, then poll). The repetitions of all benchmarks run interleaved and
// each figure is the fastest repetition: the code's own cost, which other
// load on the machine only ever slows. Prints the ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/rate_reporter.h"
#include "emulator/disk_model.h"
#include "emulator/emulated_device.h"
#include "platform/aspi/bus_manager.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint8_t kTarget = 0;
constexpr uint16_t kBlockLength = 512;
constexpr uint16_t kReadBlocks = 128;                // 64 KiB
constexpr uint32_t kReadBytes = kReadBlocks * kBlockLength;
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

void Read64kDirect(benchmark::State& state)
{
    DirectRig rig;
    std::vector<uint8_t> buffer(kReadBytes);
    const std::array<uint8_t, 10> cdb{0x28, 0, 0, 0, 0x10, 0, 0, 0, kReadBlocks, 0};
    for (auto _ : state) {
        DiskAnswer answer = rig.disk.execute(cdb, directionIn, buffer);
        benchmark::DoNotOptimize(answer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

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
    RateReporter reporter("fastest");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, "Test Unit Ready", "UnitReady", 0.5);
    printRatios(reporter, "Read (10) of 64 KiB", "Read64k", 0.9);
    benchmark::Shutdown();
    return 0;
}
