#include "emulator/emulated_device.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/clock.h"

namespace {

constexpr size_t kCorruptStride = 256;

DeviceOutcome OutcomeOf(TargetStatus status, HostAdapterStatus host)
{
    DeviceOutcome outcome;
    outcome.hostStatus = host;
    outcome.targetStatus = status;
    outcome.completion = status == targetGood && host == hostOk ? srbDone : srbDoneWithError;
    return outcome;
}

std::span<const uint8_t> CdbOf(const DeviceRequest& request)
{
    return std::span<const uint8_t>(request.cdb).first(std::min<size_t>(request.cdbLength, request.cdb.size()));
}

} // namespace

EmulatedDevice::EmulatedDevice(std::unique_ptr<DiskModel> disk) : disk_(std::move(disk)) {}

std::unique_ptr<EmulatedDevice> MakeEmulatedDisk(const DiskConfig& config)
{
    return std::make_unique<EmulatedDevice>(std::make_unique<DiskModel>(config));
}

void EmulatedDevice::start(const DeviceRequest& request)
{
    recorder_.record(request);
    inFlight_ = true;
    completes_ = completionPolls_ != kNever;
    polled_ = 0;
    if (latencyMicroseconds_ > 0)
        dueAt_ = ClockMonotonicMicroseconds() + latencyMicroseconds_;
    if (completes_)   // a drive that hangs does not get to the command
        execute(request, outcome_);
}

bool EmulatedDevice::poll(DeviceOutcome& outcome)
{
    if (!inFlight_ || !completes_)
        return false;
    if (polled_ < completionPolls_) {
        ++polled_;
        return false;
    }
    if (latencyMicroseconds_ > 0 && ClockMonotonicMicroseconds() < dueAt_)
        return false;
    inFlight_ = false;
    outcome = outcome_;
    return true;
}

DeviceWait EmulatedDevice::waitOn() const
{
    // A request that never completes leaves the bus manager nothing to poll for.
    DeviceWait wait;
    wait.timeOnly = inFlight_ && !completes_;
    return wait;
}

void EmulatedDevice::abandon()
{
    inFlight_ = false;
}

void EmulatedDevice::execute(const DeviceRequest& request, DeviceOutcome& outcome)
{
    // The clock is read only when something waits on it.
    std::optional<int64_t> now;
    if (droppedUntil_ >= 0) {
        now = ClockMonotonicMilliseconds();
        if (*now < droppedUntil_) {
            outcome = OutcomeOf(targetGood, hostSelectionTimeout);
            return;
        }
        droppedUntil_ = -1;
        disk_->powerOn();
    }
    if (request.kind == deviceReset) {
        disk_->reset();
        outcome = OutcomeOf(targetGood, hostOk);
        return;
    }
    ++commands_;
    if (!faults_.empty()) {
        if (!now && faults_.timed())
            now = ClockMonotonicMilliseconds();
        if (const FaultRule* rule = faults_.fire(CdbOf(request), commands_, now.value_or(0))) {
            outcome = play(*rule, request, now);
            return;
        }
    }
    run(request, request.data, outcome);
}

DeviceOutcome EmulatedDevice::play(const FaultRule& rule, const DeviceRequest& request, std::optional<int64_t> now)
{
    switch (rule.kind) {
    case faultCheckCondition: {
        DeviceOutcome outcome = OutcomeOf(targetCheckCondition, hostOk);
        outcome.sense = SenseOf(rule.sense);
        return outcome;
    }
    case faultBusy:
        return OutcomeOf(targetBusy, hostOk);
    case faultDropOut:
        droppedUntil_ = (now ? *now : ClockMonotonicMilliseconds()) + rule.dropMilliseconds;
        return OutcomeOf(targetGood, hostSelectionTimeout);
    case faultNoCompletion:
        completes_ = false;
        return OutcomeOf(targetGood, hostOk);
    case faultShortTransfer:
        return shortTransfer(request, rule.shortBytes);
    case faultCorruptRead: {
        DeviceOutcome outcome = run(request, request.data);
        if (request.direction == directionIn)
            for (size_t i = 0; i < request.data.size(); i += kCorruptStride)
                request.data[i] = static_cast<uint8_t>(~request.data[i]);
        return outcome;
    }
    case faultLostWrite: {
        disk_->setWritesLost(true);
        DeviceOutcome outcome = run(request, request.data);
        disk_->setWritesLost(false);
        return outcome;
    }
    }
    return run(request, request.data);
}

DeviceOutcome EmulatedDevice::shortTransfer(const DeviceRequest& request, uint32_t bytes)
{
    size_t moved = std::min<size_t>(bytes, request.data.size());
    DeviceOutcome outcome;
    if (request.direction == directionIn) {
        // The bytes past the cut never arrive: the buffer keeps what it held there.
        std::span<uint8_t> tail = request.data.subspan(moved);
        std::vector<uint8_t> before(tail.begin(), tail.end());
        outcome = run(request, request.data);
        std::copy(before.begin(), before.end(), tail.begin());
        outcome.residual = std::max<uint32_t>(outcome.residual, static_cast<uint32_t>(tail.size()));
    } else {
        outcome = run(request, request.data.first(moved));
        outcome.residual += static_cast<uint32_t>(request.data.size() - moved);   // the disk saw only the cut
    }
    if (outcome.targetStatus == targetGood) {
        outcome.hostStatus = hostDataOverUnderrun;
        outcome.completion = srbDoneWithError;
    }
    return outcome;
}

DeviceOutcome EmulatedDevice::run(const DeviceRequest& request, std::span<uint8_t> data)
{
    DeviceOutcome outcome;
    run(request, data, outcome);
    return outcome;
}

void EmulatedDevice::run(const DeviceRequest& request, std::span<uint8_t> data, DeviceOutcome& outcome)
{
    const DiskAnswer answer = disk_->execute(CdbOf(request), request.direction, data);
    outcome.hostStatus = answer.host;
    outcome.targetStatus = answer.status;
    outcome.completion = answer.status == targetGood && answer.host == hostOk ? srbDone : srbDoneWithError;
    outcome.residual = static_cast<uint32_t>(data.size() - std::min<size_t>(answer.transferred, data.size()));
    if (answer.status == targetCheckCondition)
        outcome.sense = answer.sense;
    else
        outcome.sense.fill(0);
}
