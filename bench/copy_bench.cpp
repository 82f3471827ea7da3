// Copy Entire Drive of a 64 MiB emulated drive onto another through the
// whole stack (the form with its progress lines, CopyDrive with its copy,
// scrub and verify phases and its log, builders, ScsiExecute, request
// block, bus manager, emulated drives) against the same Read (10) and
// Write (10) calls, in the same order, made straight through the builders
// in a loop. Both sides copy between the same two drives: the source
// written whole once, the target written whole by a first copy, so that
// every run overwrites blocks the drive already holds and the drives'
// scratch files do not grow while they are measured; the request recorders
// are off. A side's rate is its reads and writes a second from the first
// to the last; the ratio comes from repetitions that run both sides in
// turn (bench/interleaved.h).
// Usage: copy_bench [REPETITIONS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

#include "bench/copy_rig.h"
#include "bench/interleaved.h"
#include "bench/read_write_counter.h"
#include "copy/copy_drive.h"
#include "emulator/emulated_device.h"
#include "platform/aspi/bus_manager.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint32_t kBlocks = 131072;   // 64 MiB
constexpr uint16_t kBlockLength = 512;
constexpr uint16_t kChunkBlocks = kCopyChunkBytes / kBlockLength;
constexpr uint8_t kSource = 0;
constexpr uint8_t kTarget = 1;
constexpr uint8_t kRead10 = 0x28;

// Data for the source: the same random chunk at every LBA, its first bytes the LBA.
std::vector<uint8_t> SourceChunk()
{
    std::vector<uint8_t> chunk(kCopyChunkBytes);
    std::minstd_rand engine(7);
    std::generate(chunk.begin(), chunk.end(), [&] { return static_cast<uint8_t>(engine()); });
    return chunk;
}

// A source and a target at IDs 0 and 1, their unit attentions taken, the
// source written whole; the counter sees only what comes after.
struct CopyDrives {
    BusManager bus;
    OperationCounter counter{bus};
    AdapterHandle handle{&counter, nullptr};

    CopyDrives()
    {
        bus.addAdapter();
        DiskConfig config;
        config.blockCount = kBlocks;
        config.blockLength = kBlockLength;
        bus.attach(0, kSource, MakeEmulatedDisk(config));
        bus.attach(0, kTarget, MakeEmulatedDisk(config));
        AdapterHandle straight{&bus, nullptr};
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &straight, kSource));
        static_cast<void>(ScsiTestUnitReady(status, &straight, kTarget));
        std::vector<uint8_t> chunk = SourceChunk();
        for (uint32_t lba = 0; lba < kBlocks; lba += kChunkBlocks) {
            WriteBe32(chunk.data(), lba);
            if (ScsiWrite10(status, &straight, kSource, 0, 0, lba, kChunkBlocks, chunk, kBlockLength) != rcOk) {
                std::fprintf(stderr, "the source cannot be written at LBA %u\n", lba);
                std::exit(1);
            }
        }
    }
};

void CountAfresh(OperationCounter& counter, bool tracing)
{
    counter.operations = 0;
    counter.tracing = tracing;
    counter.calls.clear();
}

// The copy through the form; calls, when given, receives its reads and writes.
double StackRate(CopyDrives& drives, const BenchFolder& folder, std::vector<ReadWriteCall>* calls)
{
    CountAfresh(drives.counter, calls != nullptr);
    const uint16_t result = CopyThroughForm(drives.handle, kSource, kTarget, folder.file("copy.log"));
    if (result != rcOk) {
        std::fprintf(stderr, "the copy through the form answered %u\n", result);
        std::exit(1);
    }
    if (calls != nullptr) {
        *calls = drives.counter.calls;
    }
    return drives.counter.rate();
}

// The same calls through the builders: each target read into a buffer of
// its own, each write from what the source read last.
double DirectRate(CopyDrives& drives, const std::vector<ReadWriteCall>& calls)
{
    CountAfresh(drives.counter, false);
    std::vector<uint8_t> sourceData(kCopyChunkBytes);
    std::vector<uint8_t> targetData(kCopyChunkBytes);
    ScsiStatus status;
    for (const ReadWriteCall& call : calls) {
        const size_t bytes = size_t{call.blocks} * kBlockLength;
        uint16_t result = rcOk;
        if (call.opcode == kRead10) {
            std::span<uint8_t> into = std::span(call.target == kSource ? sourceData : targetData).first(bytes);
            result = ScsiRead10(status, &drives.handle, call.target, call.lba, call.blocks, into, kBlockLength);
        } else {
            result = ScsiWrite10(status, &drives.handle, call.target, 0, 0, call.lba, call.blocks,
                                 std::span(sourceData).first(bytes), kBlockLength);
        }
        if (result != rcOk) {
            std::fprintf(stderr, "a direct call failed at LBA %u\n", call.lba);
            std::exit(1);
        }
    }
    return drives.counter.rate();
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    Settings() = ProgramSettings{};
    BenchFolder folder;
    if (!folder.made()) {
        std::perror("mkdtemp");
        return 1;
    }
    CopyDrives drives;
    std::vector<ReadWriteCall> calls;
    StackRate(drives, folder, &calls);   // the calls the copy makes, and a warm-up
    std::printf("Copy and verify of a %u MiB emulated drive: %zu reads and writes of up to %u bytes\n",
                kBlocks / 2048, calls.size(), kCopyChunkBytes);
    const InterleavedRatio figures = RepeatInterleaved(
        repetitions, [&] { return StackRate(drives, folder, nullptr); }, [&] { return DirectRate(drives, calls); });
    PrintInterleaved("whole stack / direct builder calls, reads and writes a second", figures, "whole stack",
                     "direct builder calls", "goal at least 0.9");
    return 0;
}
