// Commands a second through the whole road of a command (builder,
// ScsiExecute, request block, bus manager, emulated drive) against calling
// the disk model's command entry (DiskModel::execute) directly, and against
// the emulated drive as the bus manager calls it (start, then poll); the
// same read through the directly driven boards (builder, ScsiExecute, the
// Vesko or Quillet transport and the simulated board in front of the same
// drive). The reads are of blocks never written, which the drive fills from
// their pattern; the request recorder is off. Each ratio comes from
// repetitions that run both sides in turn (bench/interleaved.h): its median
// and spread.
// Usage: transport_bench [REPETITIONS]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "bench/interleaved.h"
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
constexpr uint32_t kUnwrittenLba = 0x1000;
constexpr double kSideSeconds = 0.05;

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

// The drive's entry as the bus manager uses it: one request, one poll.
void driveCommand(EmulatedDevice& drive, const DeviceRequest& request)
{
    drive.start(request);
    DeviceOutcome outcome;
    benchmark::DoNotOptimize(drive.poll(outcome));
    benchmark::DoNotOptimize(outcome);
}

// One command three ways, each a rate of a while.
struct Ways {
    std::function<double()> transport;
    std::function<double()> model;
    std::function<double()> drive;
};

// A Read (10) of blocks never written, from the disk model's own entry.
double readDirect(DirectRig& direct, std::vector<uint8_t>& buffer, uint8_t blocks)
{
    const std::array<uint8_t, 10> cdb{0x28, 0, 0, 0, kUnwrittenLba >> 8, 0, 0, 0, blocks, 0};
    const std::span<uint8_t> data = std::span<uint8_t>(buffer).first(size_t{blocks} * kBlockLength);
    return RunFor(kSideSeconds, [&] {
        DiskAnswer answer = direct.disk.execute(cdb, directionIn, data);
        benchmark::DoNotOptimize(answer);
        benchmark::DoNotOptimize(buffer.data());
    });
}

// The same read through a builder and a transport.
double readThrough(AdapterHandle& handle, ScsiStatus& status, std::vector<uint8_t>& buffer, uint8_t blocks)
{
    return RunFor(kSideSeconds, [&] {
        benchmark::DoNotOptimize(ScsiRead10(status, &handle, kTarget, kUnwrittenLba, blocks, buffer, kBlockLength));
        benchmark::DoNotOptimize(buffer.data());
    });
}

// A board's read against the disk model's.
void compareBoard(const char* what, AdapterType type, uint8_t blocks, DirectRig& direct,
                  std::vector<uint8_t>& buffer, int repetitions)
{
    BoardRig board(type);
    PrintInterleaved(what,
                     RepeatInterleaved(
                         repetitions, [&] { return readThrough(board.handle, board.status, buffer, blocks); },
                         [&] { return readDirect(direct, buffer, blocks); }),
                     "through the board", "DiskModel::execute", "goal at least 0.5");
}

void compare(const char* what, const Ways& ways, int repetitions, const char* goal)
{
    std::printf("%s, commands a second:\n", what);
    PrintInterleaved("  transport / DiskModel::execute", RepeatInterleaved(repetitions, ways.transport, ways.model),
                     "through the transport", "DiskModel::execute", goal);
    PrintInterleaved("  transport / the drive's start and poll",
                     RepeatInterleaved(repetitions, ways.transport, ways.drive), "through the transport",
                     "the drive's start and poll", "for comparison");
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    TransportRig transport;
    DirectRig direct;

    const std::array<uint8_t, 6> unitReady{};
    DeviceRequest unitReadyRequest;
    unitReadyRequest.cdbLength = 6;
    compare("Test Unit Ready",
            {[&] {
                 return RunFor(kSideSeconds, [&] {
                     benchmark::DoNotOptimize(ScsiTestUnitReady(transport.status, &transport.handle, kTarget));
                 });
             },
             [&] {
                 return RunFor(kSideSeconds, [&] {
                     DiskAnswer answer = direct.disk.execute(unitReady, directionNone, {});
                     benchmark::DoNotOptimize(answer);
                 });
             },
             [&] { return RunFor(kSideSeconds, [&] { driveCommand(*transport.drive, unitReadyRequest); }); }},
            repetitions, "goal at least 0.5");

    std::vector<uint8_t> buffer(kReadBytes);
    DeviceRequest readRequest;
    readRequest.cdb = {0x28, 0, 0, 0, kUnwrittenLba >> 8, 0, 0, 0, kReadBlocks, 0};
    readRequest.cdbLength = 10;
    readRequest.direction = directionIn;
    readRequest.data = buffer;
    compare("Read (10) of 64 KiB of unwritten blocks",
            {[&] { return readThrough(transport.handle, transport.status, buffer, kReadBlocks); },
             [&] { return readDirect(direct, buffer, kReadBlocks); },
             [&] {
                 return RunFor(kSideSeconds, [&] {
                     driveCommand(*transport.drive, readRequest);
                     benchmark::DoNotOptimize(buffer.data());
                 });
             }},
            repetitions, "goal at least 0.9");
    compareBoard("Read (10) of 64 KiB through the Vesko adapter / DiskModel::execute", adapterVesko, kReadBlocks,
                 direct, buffer, repetitions);
    compareBoard("Read (10) of 125 blocks through the Quillet controller / DiskModel::execute", adapterQuillet,
                 kQuilletBlocks, direct, buffer, repetitions);
    return 0;
}
