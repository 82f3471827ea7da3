// Copy Entire Drive of one iSCSI LUN onto another through the whole stack
// (the form, CopyDrive with its copy, scrub and verify phases and its log,
// builders, ScsiExecute, request block, bus manager, iSCSI devices) against
// a bare libiscsi loop, a session to each LUN, that makes the same 32 KiB
// Read (10) and Write (10) calls in the same order with libiscsi's
// synchronous calls, each write sending what the source read last. A
// side's rate is its reads and writes a second from the first to the last;
// the ratio comes from repetitions that run both sides in turn
// (bench/interleaved.h). bench/copy_tgtd.sh runs it on two tgtd LUNs.
// Usage: iscsi_copy_bench SOURCE-URL TARGET-URL [REPETITIONS]

#include <iscsi/iscsi.h>
#include <iscsi/scsi-lowlevel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_iscsi.h"
#include "bench/copy_rig.h"
#include "bench/interleaved.h"
#include "bench/read_write_counter.h"
#include "copy/copy_drive.h"
#include "platform/aspi/bus_manager.h"
#include "platform/aspi/iscsi/iscsi_device.h"
#include "platform/aspi/url_credentials.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint8_t kSource = 0;
constexpr uint8_t kTarget = 1;
constexpr uint32_t kBlockLength = 512;
constexpr uint8_t kRead10 = 0x28;
constexpr int kUnitAttentionTries = 3;

struct TaskFree {
    void operator()(scsi_task* task) const { scsi_free_scsi_task(task); }
};
using Task = std::unique_ptr<scsi_task, TaskFree>;

// The two LUNs at IDs 0 and 1 of a bus, the counter in front of it.
struct StackLuns {
    BusManager bus;
    OperationCounter counter{bus};
    AdapterHandle handle{&counter, nullptr};
};

bool StackOpen(StackLuns& luns, const std::string& source, const std::string& target)
{
    const uint8_t adapter = luns.bus.addAdapter();
    const std::string urls[] = {source, target};
    for (uint8_t id : {kSource, kTarget}) {
        std::string message;
        std::unique_ptr<ScsiDevice> device = OpenIscsiDevice(urls[id], message);
        if (device == nullptr) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return false;
        }
        luns.bus.attach(adapter, id, std::move(device));
        // The unit attention of the new session goes to a Test Unit Ready, as in a scan.
        ScsiStatus status;
        for (int i = 0; i < kUnitAttentionTries && ScsiTestUnitReady(status, &luns.handle, id) != rcOk; ++i) {
        }
    }
    return true;
}

double StackRate(StackLuns& luns, const BenchFolder& folder, std::vector<ReadWriteCall>* calls)
{
    luns.counter.operations = 0;
    luns.counter.tracing = calls != nullptr;
    const uint16_t result = CopyThroughForm(luns.handle, kSource, kTarget, folder.file("copy.log"));
    if (result != rcOk) {
        std::fprintf(stderr, "the copy through the form answered %u\n", result);
        std::exit(1);
    }
    if (calls != nullptr) {
        *calls = std::move(luns.counter.calls);
        luns.counter.tracing = false;
    }
    return luns.counter.rate();
}

bool TaskGood(const Task& task) { return task != nullptr && task->status == SCSI_STATUS_GOOD; }

double BareRate(BareIscsiSession& source, BareIscsiSession& target, const std::vector<ReadWriteCall>& calls)
{
    Task sourceData;   // the source's last read: what the next write sends
    Steady::time_point first;
    Steady::time_point last;
    long operations = 0;
    for (const ReadWriteCall& call : calls) {
        BareIscsiSession& session = call.target == kSource ? source : target;
        const uint32_t bytes = call.blocks * kBlockLength;
        last = Steady::now();
        first = operations++ == 0 ? last : first;
        Task task;
        if (call.opcode == kRead10) {
            task.reset(iscsi_read10_sync(session.context.get(), session.lun, call.lba, bytes, kBlockLength, 0, 0, 0,
                                         0, 0));
        } else if (sourceData != nullptr && sourceData->datain.size >= static_cast<int>(bytes)) {
            task.reset(iscsi_write10_sync(session.context.get(), session.lun, call.lba, sourceData->datain.data, bytes,
                                          kBlockLength, 0, 0, 0, 0, 0));
        }
        if (!TaskGood(task)) {
            std::fprintf(stderr, "bare libiscsi: %s at LBA %u failed: %s\n", call.opcode == kRead10 ? "read" : "write",
                         call.lba, iscsi_get_error(session.context.get()));
            std::exit(1);
        }
        if (call.opcode == kRead10 && call.target == kSource) {
            sourceData = std::move(task);
        }
    }
    const double seconds = std::chrono::duration<double>(last - first).count();
    return operations > 1 && seconds > 0 ? static_cast<double>(operations - 1) / seconds : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: iscsi_copy_bench SOURCE-URL TARGET-URL [REPETITIONS]\n");
        return 2;
    }
    const int repetitions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    Settings() = ProgramSettings{};
    Settings().adapterType = adapterAspi;
    BenchFolder folder;
    StackLuns luns;
    BareIscsiSession source = BareIscsiConnect(argv[1]);
    BareIscsiSession target = BareIscsiConnect(argv[2]);
    if (!folder.made() || !StackOpen(luns, argv[1], argv[2]) || !source.context || !target.context) {
        return 1;
    }
    std::vector<ReadWriteCall> calls;
    StackRate(luns, folder, &calls);   // the calls the copy makes, and a warm-up
    std::printf("Copy and verify of %s onto %s: %zu reads and writes of up to %u bytes\n",
                UrlWithoutCredentials(argv[1]).c_str(), UrlWithoutCredentials(argv[2]).c_str(), calls.size(),
                kCopyChunkBytes);
    const InterleavedRatio figures = RepeatInterleaved(
        repetitions, [&] { return StackRate(luns, folder, nullptr); }, [&] { return BareRate(source, target, calls); });
    PrintInterleaved("whole stack / bare libiscsi loop, reads and writes a second", figures, "whole stack",
                     "bare libiscsi loop", "goal at least 0.95");
    return 0;
}
