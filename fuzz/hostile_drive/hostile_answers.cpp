#include "fuzz/hostile_drive/hostile_answers.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "platform/scsi_opcodes.h"

namespace {

constexpr int kTapedPollLimit = 100000;

bool asksStandardInquiry(const DeviceRequest& request)
{
    return request.kind == deviceExecute && request.cdb[0] == opInquiry && (request.cdb[1] & 0x01) == 0;
}

bool dataIn(const DeviceRequest& request)
{
    return request.kind == deviceExecute && request.direction == directionIn && !request.data.empty();
}

} // namespace

std::span<const uint8_t> HostileDrive::take(size_t count)
{
    count = std::min(count, answers_.size());
    std::span<const uint8_t> taken = answers_.first(count);
    answers_ = answers_.subspan(count);
    return taken;
}

void HostileDrive::start(const DeviceRequest& request)
{
    outcome_ = DeviceOutcome{};
    never_ = false;
    pollsLeft_ = 0;
    shortDataIn_ = dataIn(request);
    if (answers_.size() < kHostileAnswerHeader) {
        answers_ = {};
        outcome_.completion = srbDoneWithError;
        outcome_.hostStatus = hostSelectionTimeout;
        return;
    }
    std::span<const uint8_t> header = take(kHostileAnswerHeader);
    never_ = (header[0] & kHostileNever) != 0;
    pollsLeft_ = header[0] & kHostilePollsMask;
    outcome_.completion = static_cast<SrbStatus>(header[1]);
    outcome_.hostStatus = static_cast<HostAdapterStatus>(header[2]);
    outcome_.targetStatus = static_cast<TargetStatus>(header[3]);
    std::span<const uint8_t> sense = take(std::min<size_t>(header[4], outcome_.sense.size()));
    std::copy(sense.begin(), sense.end(), outcome_.sense.begin());
    if (!dataIn(request)) {
        return;
    }
    std::span<const uint8_t> count = take(2);
    size_t length = count.size() == 2 ? ReadBe16(count.data()) : 0;
    std::span<const uint8_t> bytes = take(std::min(length, request.data.size()));
    std::copy(bytes.begin(), bytes.end(), request.data.begin());
    shortDataIn_ = bytes.size() < request.data.size();
    if (asksStandardInquiry(request)) {
        standardInquiry_.assign(request.data.size(), 0);
        std::copy(bytes.begin(), bytes.end(), standardInquiry_.begin());
    }
}

bool HostileDrive::poll(DeviceOutcome& outcome)
{
    if (never_ || pollsLeft_-- > 0) {
        return false;
    }
    outcome = outcome_;
    return true;
}

void TapedDevice::start(const DeviceRequest& request)
{
    device_->start(request);
    outcome_ = DeviceOutcome{};
    answered_ = false;
    for (int polls = 0; polls < kTapedPollLimit && !answered_; ++polls) {
        answered_ = device_->poll(outcome_);
    }
    const bool sense = answered_ && outcome_.targetStatus == targetCheckCondition;
    tape_.push_back(answered_ ? 0 : kHostileNever);
    tape_.push_back(outcome_.completion);
    tape_.push_back(outcome_.hostStatus);
    tape_.push_back(outcome_.targetStatus);
    tape_.push_back(sense ? static_cast<uint8_t>(outcome_.sense.size()) : 0);
    if (sense) {
        tape_.insert(tape_.end(), outcome_.sense.begin(), outcome_.sense.end());
    }
    if (dataIn(request)) {
        const uint16_t length = static_cast<uint16_t>(std::min<size_t>(request.data.size(), 0xFFFF));
        uint8_t count[2];
        WriteBe16(count, length);
        tape_.insert(tape_.end(), count, count + 2);
        tape_.insert(tape_.end(), request.data.begin(), request.data.begin() + length);
    }
}

bool TapedDevice::poll(DeviceOutcome& outcome)
{
    if (answered_) {
        outcome = outcome_;
    }
    return answered_;
}
