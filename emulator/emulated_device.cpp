#include "emulator/emulated_device.h"

#include <algorithm>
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
    if (completes_)   // a drive that hangs does not get to the command
        outcome_ = execute(request);
}

bool EmulatedDevice::poll(DeviceOutcome& outcome)
{
    if (!inFlight_ || !completes_)
        return false;
    if (polled_ < completionPolls_) {
        ++polled_;
        return false;
    }
    inFlight_ = false;
    outcome = outcome_;
    return true;
}

void EmulatedDevice::abandon()
{
    inFlight_ = false;
}

DeviceOutcome EmulatedDevice::execute(const DeviceRequest& request)
{
    int64_t now = ClockMonotonicMilliseconds();
    if (droppedUntil_ >= 0) {
        if (now < droppedUntil_)
            return OutcomeOf(targetGood, hostSelectionTimeout);
        droppedUntil_ = -1;
        disk_->powerOn();
    }
    if (request.kind == deviceReset) {
        disk_->reset();
        return OutcomeOf(targetGood, hostOk);
    }
    ++commands_;
    if (const FaultRule* rule = faults_.fire(CdbOf(request), commands_, now))
        return play(*rule, request, now);
    return run(request, request.data);
}

DeviceOutcome EmulatedDevice::play(const FaultRule& rule, const DeviceRequest& request, int64_t now)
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
        droppedUntil_ = now + rule.dropMilliseconds;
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
    } else {
        outcome = run(request, request.data.first(moved));
    }
    if (outcome.targetStatus == targetGood) {
        outcome.hostStatus = hostDataOverUnderrun;
        outcome.completion = srbDoneWithError;
    }
    return outcome;
}

DeviceOutcome EmulatedDevice::run(const DeviceRequest& request, std::span<uint8_t> data)
{
    DiskAnswer answer = disk_->execute(CdbOf(request), request.direction, data);
    DeviceOutcome outcome = OutcomeOf(answer.status, answer.host);
    if (answer.status == targetCheckCondition)
        outcome.sense = answer.sense;
    return outcome;
}
