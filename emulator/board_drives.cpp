#include "emulator/board_drives.h"

#include <algorithm>

#include "platform/port_io.h"
#include "platform/scsi_opcodes.h"

BoardAnswer CheckConditionAnswer(const std::array<uint8_t, 32>& sense)
{
    BoardAnswer answer = StatusAnswer(targetCheckCondition);
    answer.sense = sense;
    return answer;
}

BoardAnswer StatusAnswer(uint8_t status)
{
    BoardAnswer answer;
    answer.kind = answerStatus;
    answer.value = status;
    return answer;
}

BoardAnswer KindAnswer(BoardAnswerKind kind)
{
    BoardAnswer answer;
    answer.kind = kind;
    return answer;
}

BoardAnswer CodeAnswer(uint8_t code)
{
    BoardAnswer answer = KindAnswer(answerCode);
    answer.value = code;
    return answer;
}

void BoardDrives::attach(int target, std::unique_ptr<ScsiDevice> device)
{
    devices_.at(static_cast<size_t>(target)) = std::move(device);
}

ScsiDevice* BoardDrives::device(int target) const
{
    return target >= 0 && target < targets() ? devices_[static_cast<size_t>(target)].get() : nullptr;
}

BoardAnswer BoardDrives::answerOf(const DeviceOutcome& outcome) const
{
    if (outcome.targetStatus != targetGood) {
        BoardAnswer answer = StatusAnswer(outcome.targetStatus);
        answer.sense = outcome.sense;
        return answer;
    }
    switch (outcome.hostStatus) {
    case hostOk:
        return KindAnswer(outcome.completion == srbDone ? answerGood : answerBusFault);
    case hostSelectionTimeout:
        return KindAnswer(answerNotAnswering);
    case hostDataOverUnderrun:
        return KindAnswer(direction_ == directionIn ? answerUnderrun : answerOverrun);
    default:
        return KindAnswer(answerBusFault);
    }
}

// A Request Sense after a check condition: the held bytes, as many as asked for.
BoardAnswer BoardDrives::heldSenseAnswer(const DeviceRequest& request, const std::array<uint8_t, 32>& sense)
{
    const size_t moved = std::min(request.data.size(), sense.size());
    std::copy_n(sense.begin(), moved, request.data.begin());
    return KindAnswer(moved < request.data.size() ? answerUnderrun : answerGood);
}

void BoardDrives::start(int target, const DeviceRequest& request, uint32_t dataAddress)
{
    running_ = true;
    driveRunning_ = false;
    lost_ = false;
    target_ = target;
    direction_ = request.direction;
    dataAddress_ = dataAddress;
    data_ = request.data;
    if (!queued_.empty()) {
        answer_ = queued_.front();
        queued_.pop_front();
        return;
    }
    ScsiDevice* drive = device(target);
    if (drive == nullptr) {
        answer_ = KindAnswer(answerNotAnswering);
        return;
    }
    auto& held = held_[static_cast<size_t>(target)];
    if (request.cdb[0] == opRequestSense && held) {
        answer_ = heldSenseAnswer(request, *held);
        held.reset();
        return;
    }
    held.reset();
    drive->start(request);
    driveRunning_ = true;
}

bool BoardDrives::step(BoardAnswer& answer)
{
    if (!running_ || lost_) {
        return false;
    }
    if (driveRunning_) {
        ScsiDevice* drive = device(target_);
        if (!data_.empty() && PhysicalResolve(dataAddress_, static_cast<uint32_t>(data_.size())).data() != data_.data()) {
            drive->abandon();   // the program let the buffer go: nothing more reaches it
            driveRunning_ = false;
            lost_ = true;
            return false;
        }
        DeviceOutcome outcome;
        if (!drive->poll(outcome)) {
            return false;
        }
        driveRunning_ = false;
        answer_ = answerOf(outcome);
    }
    running_ = false;
    if (answer_.kind == answerStatus && answer_.value == targetCheckCondition) {
        held_[static_cast<size_t>(target_)] = answer_.sense;
    }
    answer = answer_;
    return true;
}

void BoardDrives::abandon()
{
    if (driveRunning_) {
        devices_[static_cast<size_t>(target_)]->abandon();
    }
    running_ = false;
    driveRunning_ = false;
    lost_ = false;
}

std::optional<std::array<uint8_t, 32>> BoardDrives::takeSense(int target)
{
    auto& held = held_[static_cast<size_t>(target)];
    std::optional<std::array<uint8_t, 32>> sense = held;
    held.reset();
    return sense;
}
