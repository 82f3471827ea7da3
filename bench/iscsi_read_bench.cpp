// Random reads of a fixed block count at queue depth 1 against one iSCSI
// LUN, two ways in the same process and in alternating rounds over the same
// LBAs (the whole LUN, the same random sequence): through the whole stack
// (command builder, ScsiExecute, request block, bus manager, iSCSI device)
// and through a bare libiscsi loop. Prints the reads per second of each as
// "stack_reads_per_s=" and "bare_reads_per_s=" lines, for
// scripts/bench_iscsi.sh to set beside iscsi-perf in rounds of its own.
// Usage: iscsi_read_bench URL [BLOCKS] [SECONDS]

#include <iscsi/iscsi.h>
#include <iscsi/scsi-lowlevel.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bare_iscsi.h"
#include "platform/aspi/bus_manager.h"
#include "platform/aspi/iscsi/iscsi_device.h"
#include "platform/byte_order.h"
#include "platform/result_code.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint32_t kBlockLength = 512;
constexpr int kRounds = 6;

using Clock = std::chrono::steady_clock;

// The LBAs of the reads: uniform over the LUN, the same for both ways.
class Lbas {
public:
    Lbas(uint32_t lastLba, uint16_t blocks) : pick_(0, lastLba + 1 - blocks) {}
    uint32_t next() { return pick_(engine_); }

private:
    std::minstd_rand engine_{1};
    std::uniform_int_distribution<uint32_t> pick_;
};

struct Tally {
    long reads = 0;
    double seconds = 0;
    double perSecond() const { return seconds > 0 ? reads / seconds : 0; }
};

bool stackRound(AdapterHandle& adapter, Lbas& lbas, uint16_t blocks, std::vector<uint8_t>& buffer, double seconds,
                Tally& tally)
{
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(seconds);
    ScsiStatus status;
    while (Clock::now() < end) {
        if (ScsiRead10(status, &adapter, 0, lbas.next(), blocks, buffer, kBlockLength) != rcOk) {
            std::fprintf(stderr, "stack: Read (10) failed: completion %02Xh host %02Xh target %02Xh\n",
                         status.completion, status.hostStatus, status.targetStatus);
            return false;
        }
        ++tally.reads;
    }
    tally.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

bool bareRound(iscsi_context* context, int lun, Lbas& lbas, uint16_t blocks, double seconds, Tally& tally)
{
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        scsi_task* task =
            iscsi_read10_sync(context, lun, lbas.next(), blocks * kBlockLength, kBlockLength, 0, 0, 0, 0, 0);
        bool good = task != nullptr && task->status == SCSI_STATUS_GOOD;
        if (task != nullptr) {
            scsi_free_scsi_task(task);
        }
        if (!good) {
            std::fprintf(stderr, "bare libiscsi: Read (10) failed: %s\n", iscsi_get_error(context));
            return false;
        }
        ++tally.reads;
    }
    tally.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: iscsi_read_bench URL [BLOCKS] [SECONDS]\n");
        return 2;
    }
    const std::string url = argv[1];
    const auto blocks = static_cast<uint16_t>(argc > 2 ? std::atoi(argv[2]) : 1);
    const double seconds = argc > 3 ? std::atof(argv[3]) : 6;

    std::string message;
    std::unique_ptr<ScsiDevice> device = OpenIscsiDevice(url, message);
    if (device == nullptr) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    BusManager manager;
    manager.attach(manager.addAdapter(), 0, std::move(device));
    AdapterHandle adapter;
    adapter.manager = &manager;
    Settings().adapterType = adapterAspi;

    BareIscsiSession bareSession = BareIscsiConnect(url);
    if (!bareSession.context) {
        return 1;
    }
    iscsi_context* context = bareSession.context.get();
    const int lun = bareSession.lun;

    // The unit attention of the new session goes to a Test Unit Ready.
    ScsiStatus status;
    for (int i = 0; i < 3 && ScsiTestUnitReady(status, &adapter, 0) != rcOk; ++i) {
    }
    std::array<uint8_t, 8> capacity{};
    if (ScsiReadCapacity(status, &adapter, 0, 0, 0, capacity) != rcOk || ReadBe32(&capacity[0]) < blocks) {
        std::fprintf(stderr, "stack: no capacity of the LUN\n");
        return 1;
    }
    Lbas stackLbas(ReadBe32(&capacity[0]), blocks);
    Lbas bareLbas(ReadBe32(&capacity[0]), blocks);
    std::vector<uint8_t> buffer(blocks * kBlockLength);
    Tally stack;
    Tally bare;
    // A first short round of each settles both sessions; it is not counted.
    Tally warmUp;
    Lbas warmUpLbas(ReadBe32(&capacity[0]), blocks);
    if (!stackRound(adapter, warmUpLbas, blocks, buffer, 0.2, warmUp) ||
        !bareRound(context, lun, warmUpLbas, blocks, 0.2, warmUp)) {
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        double share = seconds / (2 * kRounds);
        if (!stackRound(adapter, stackLbas, blocks, buffer, share, stack) ||
            !bareRound(context, lun, bareLbas, blocks, share, bare)) {
            return 1;
        }
    }
    std::printf("stack_reads_per_s=%.0f\n", stack.perSecond());
    std::printf("bare_reads_per_s=%.0f\n", bare.perSecond());
    return 0;
}
