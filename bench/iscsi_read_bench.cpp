// 64 KiB Read (10) at queue depth 1 against one iSCSI LUN, two ways in the
// same process and in alternating rounds: through the whole stack (command
// builder, ScsiExecute, request block, bus manager, iSCSI device) and
// through a bare libiscsi loop. Prints the reads per second of each and
// their ratio; given the reads per second iscsi-perf measured on the same
// LUN (scripts/bench_iscsi.sh does), that ratio too.
// Usage: iscsi_read_bench URL [ISCSI-PERF-READS-PER-SECOND] [SECONDS]

#include <iscsi/iscsi.h>
#include <iscsi/scsi-lowlevel.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/aspi/bus_manager.h"
#include "platform/aspi/iscsi/iscsi_device.h"
#include "platform/result_code.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint32_t kBlockLength = 512;
constexpr uint16_t kBlocksPerRead = 128;   // 64 KiB
constexpr uint32_t kLbaSpan = 64 * 1024;   // the first 32 MiB, read round and round
constexpr int kRounds = 6;

using Clock = std::chrono::steady_clock;

struct Tally {
    long reads = 0;
    double seconds = 0;
    double perSecond() const { return seconds > 0 ? reads / seconds : 0; }
};

uint32_t lbaOf(long read) { return static_cast<uint32_t>(read * kBlocksPerRead % kLbaSpan); }

bool stackRound(AdapterHandle& adapter, std::vector<uint8_t>& buffer, double seconds, Tally& tally)
{
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(seconds);
    ScsiStatus status;
    while (Clock::now() < end) {
        if (ScsiRead10(status, &adapter, 0, lbaOf(tally.reads), kBlocksPerRead, buffer, kBlockLength) != rcOk) {
            std::fprintf(stderr, "stack: Read (10) failed: completion %02Xh host %02Xh target %02Xh\n",
                         status.completion, status.hostStatus, status.targetStatus);
            return false;
        }
        ++tally.reads;
    }
    tally.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

bool bareRound(iscsi_context* context, int lun, double seconds, Tally& tally)
{
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        scsi_task* task = iscsi_read10_sync(context, lun, lbaOf(tally.reads), kBlocksPerRead * kBlockLength,
                                            kBlockLength, 0, 0, 0, 0, 0);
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

struct ContextCloser {
    void operator()(iscsi_context* context) const { iscsi_destroy_context(context); }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: iscsi_read_bench URL [ISCSI-PERF-READS-PER-SECOND] [SECONDS]\n");
        return 2;
    }
    const std::string url = argv[1];
    const double perfReads = argc > 2 ? std::atof(argv[2]) : 0;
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

    std::unique_ptr<iscsi_context, ContextCloser> context(iscsi_create_context(kIscsiInitiatorName));
    iscsi_url* parsed = context ? iscsi_parse_full_url(context.get(), url.c_str()) : nullptr;
    if (parsed == nullptr) {
        std::fprintf(stderr, "bare libiscsi: cannot use %s\n", url.c_str());
        return 1;
    }
    iscsi_set_targetname(context.get(), parsed->target);
    iscsi_set_session_type(context.get(), ISCSI_SESSION_NORMAL);
    iscsi_set_header_digest(context.get(), ISCSI_HEADER_DIGEST_NONE_CRC32C);
    int lun = parsed->lun;
    int connected = iscsi_full_connect_sync(context.get(), parsed->portal, lun);
    iscsi_destroy_url(parsed);
    if (connected != 0) {
        std::fprintf(stderr, "bare libiscsi: %s\n", iscsi_get_error(context.get()));
        return 1;
    }

    // The unit attention of the new session goes to a Test Unit Ready.
    ScsiStatus ready;
    for (int i = 0; i < 3 && ScsiTestUnitReady(ready, &adapter, 0) != rcOk; ++i) {
    }
    std::vector<uint8_t> buffer(kBlocksPerRead * kBlockLength);
    Tally stack;
    Tally bare;
    // A first short round of each settles both sessions; it is not counted.
    Tally warmUp;
    if (!stackRound(adapter, buffer, 0.2, warmUp) || !bareRound(context.get(), lun, 0.2, warmUp)) {
        return 1;
    }
    for (int round = 0; round < kRounds; ++round) {
        double share = seconds / (2 * kRounds);
        if (!stackRound(adapter, buffer, share, stack) || !bareRound(context.get(), lun, share, bare)) {
            return 1;
        }
    }
    std::printf("64 KiB Read (10), queue depth 1\n");
    std::printf("  whole stack:    %10.0f reads/s\n", stack.perSecond());
    std::printf("  bare libiscsi:  %10.0f reads/s\n", bare.perSecond());
    std::printf("  stack / bare libiscsi: %.3f (goal at least 0.95)\n", stack.perSecond() / bare.perSecond());
    if (perfReads > 0) {
        std::printf("  iscsi-perf:     %10.0f reads/s\n", perfReads);
        std::printf("  stack / iscsi-perf:    %.3f (goal at least 1.0)\n", stack.perSecond() / perfReads);
    }
    return 0;
}
