#include "platform/aspi/bus_manager.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/scsi_opcodes.h"

namespace {

constexpr size_t kIdentifierLength = 16;
// The longest wait for a device of one poll. A wait that ends without an
// answer costs more than its wake-up: on a loaded machine the program then
// waits for the processor when the answer comes, where a program asleep on
// the descriptor is woken at once.
constexpr int kDeviceWaitMilliseconds = 10;
// A poll whose requests only a time-out can end sleeps this long.
constexpr int64_t kTimeOnlyWaitMilliseconds = 1;

// The operation codes whose requests get more than the short time-out.
struct OpcodeTimeout {
    uint8_t operationCode;
    int64_t BusTimeouts::*milliseconds;
};
constexpr OpcodeTimeout kOpcodeTimeouts[] = {
    {opFormatUnit, &BusTimeouts::longMilliseconds},
    {opWriteBuffer, &BusTimeouts::downloadMilliseconds},
};

void putIdentifier(std::span<uint8_t> block, size_t offset, std::string_view text)
{
    for (size_t i = 0; i < kIdentifierLength; ++i) {
        block[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    }
}

void finish(std::span<uint8_t> block, SrbStatus status) { block[srb::kStatus] = status; }

bool knownDirection(uint8_t flags)
{
    return flags == directionIn || flags == directionOut || flags == directionNone;
}

} // namespace

int64_t BusRequestTimeout(const BusTimeouts& timeouts, DeviceRequestKind kind, uint8_t operationCode)
{
    if (kind == deviceExecute) {
        for (const OpcodeTimeout& entry : kOpcodeTimeouts) {
            if (entry.operationCode == operationCode) {
                return timeouts.*entry.milliseconds;
            }
        }
    }
    return timeouts.shortMilliseconds;
}

uint8_t BusManager::addAdapter(uint8_t hostId, std::string adapterId)
{
    Adapter adapter;
    adapter.hostId = hostId;
    adapter.adapterId = std::move(adapterId);
    adapters_.push_back(std::move(adapter));
    return static_cast<uint8_t>(adapters_.size() - 1);
}

bool BusManager::attach(uint8_t adapter, uint8_t target, std::unique_ptr<ScsiDevice> device)
{
    if (adapter >= adapters_.size() || target >= kBusTargets || target == adapters_[adapter].hostId) {
        return false;
    }
    std::unique_ptr<ScsiDevice>& slot = adapters_[adapter].devices[target];
    for (Pending& pending : pending_) {
        if (pending.device == slot.get() && slot != nullptr && !pending.done) {
            if (pending.started) {
                slot->abandon();
            }
            complete(pending.block, DeviceOutcome{srbAborted, hostOk, targetGood, {}}, false);
            pending.done = true;
        }
    }
    std::erase_if(pending_, [](const Pending& p) { return p.done; });
    slot = std::move(device);
    return true;
}

ScsiDevice* BusManager::device(uint8_t adapter, uint8_t target) const
{
    if (adapter >= adapters_.size() || target >= kBusTargets) {
        return nullptr;
    }
    return adapters_[adapter].devices[target].get();
}

uint8_t BusManager::hostId(uint8_t adapter) const
{
    return adapter < adapters_.size() ? adapters_[adapter].hostId : kDefaultHostId;
}

void BusManager::send(std::span<uint8_t> block, std::span<uint8_t> data)
{
    if (block.size() <= srb::kStatus) {
        return;   // no status byte to complete
    }
    block[srb::kStatus] = srbPending;
    if (block.size() < srb::kInquirySize) {
        finish(block, srbInvalidRequest);
        return;
    }
    const uint8_t command = block[srb::kCommand];
    const uint8_t adapter = block[srb::kHostAdapter];
    if (command != srbHostAdapterInquiry && command != srbExecuteIo && command != srbResetDevice) {
        finish(block, srbInvalidRequest);
        return;
    }
    if (adapter >= adapters_.size()) {
        finish(block, srbInvalidHostAdapter);
        return;
    }
    if (command == srbHostAdapterInquiry) {
        answerInquiry(block);
        return;
    }
    if (block.size() < srb::kResetSize) {
        finish(block, srbInvalidRequest);
        return;
    }

    Pending pending;
    DeviceRequest& request = pending.request;
    if (command == srbExecuteIo) {
        const uint8_t cdbLength = block[srb::kCdbLength];
        const size_t senseLength = block[srb::kSenseLength];
        const uint8_t flags = block[srb::kFlags] & (directionIn | directionOut);
        const uint32_t dataLength = ReadLe32(&block[srb::kDataLength]);
        const bool cdbLengthKnown = cdbLength == 6 || cdbLength == 10 || cdbLength == 12;
        if (!cdbLengthKnown || block.size() < srb::kCdb + cdbLength + senseLength || !knownDirection(flags) ||
            (flags != directionNone && dataLength > data.size())) {
            finish(block, srbInvalidRequest);
            return;
        }
        request.kind = deviceExecute;
        request.cdbLength = cdbLength;
        std::copy_n(block.begin() + srb::kCdb, cdbLength, request.cdb.begin());
        request.direction = static_cast<DirectionCode>(flags);
        if (flags != directionNone) {
            request.data = data.first(dataLength);
        }
    } else {
        request.kind = deviceReset;
    }

    const uint8_t target = block[srb::kTarget];
    if (target >= targetCount_ || block[srb::kLun] != 0) {
        finish(block, srbNoDevice);
        return;
    }
    ScsiDevice* device = adapters_[adapter].devices[target].get();
    if (device == nullptr) {
        complete(block, DeviceOutcome{srbDoneWithError, hostSelectionTimeout, targetGood, {}}, false);
        return;
    }
    pending.block = block;
    pending.device = device;
    queue(pending);
}

void BusManager::answerInquiry(std::span<uint8_t> block)
{
    const Adapter& adapter = adapters_[block[srb::kHostAdapter]];
    block[srb::kInquiryAdapterCount] = static_cast<uint8_t>(adapters_.size());
    block[srb::kInquiryHostId] = adapter.hostId;
    putIdentifier(block, srb::kInquiryManagerId, kBusManagerId);
    putIdentifier(block, srb::kInquiryAdapterId, adapter.adapterId);
    finish(block, srbDone);
}

void BusManager::queue(Pending& pending)
{
    pending.request.timeoutMilliseconds = BusRequestTimeout(timeouts_, pending.request.kind, pending.request.cdb[0]);
    int64_t now = -1;
    if (!advance(pending, now)) {
        pending_.push_back(pending);
    }
}

bool BusManager::busy(const ScsiDevice* device, const Pending* except) const
{
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return &p != except && !p.done && p.started && p.device == device;
    });
}

bool BusManager::advance(Pending& pending, int64_t& now)
{
    if (!pending.started && !busy(pending.device, &pending)) {
        pending.device->start(pending.request);
        pending.started = true;
    }
    if (pending.started) {
        DeviceOutcome outcome;
        if (pending.device->poll(outcome)) {
            const uint32_t asked = static_cast<uint32_t>(pending.request.data.size());
            complete(pending.block, outcome, pending.request.kind == deviceExecute,
                     asked - std::min(outcome.residual, asked));
            return true;
        }
    }
    if (now < 0) {
        now = ClockMonotonicMilliseconds();
    }
    if (pending.deadline < 0) {
        pending.deadline = now + pending.request.timeoutMilliseconds;
    } else if (now >= pending.deadline) {
        if (pending.started) {
            pending.device->abandon();
        }
        complete(pending.block, DeviceOutcome{srbAborted, hostOk, targetGood, {}}, false);
        return true;
    }
    return false;
}

void BusManager::waitForDevices()
{
    waits_.clear();
    bool timeOnly = false;
    for (const Pending& pending : pending_) {
        if (pending.done || !pending.started) {
            continue;
        }
        const DeviceWait wait = pending.device->waitOn();
        if (wait.timeOnly) {
            timeOnly = true;
            continue;
        }
        if (wait.descriptor < 0) {
            return;
        }
        waits_.push_back(pollfd{wait.descriptor, wait.events, 0});
    }
    if (!waits_.empty()) {
        ::poll(waits_.data(), waits_.size(), kDeviceWaitMilliseconds);
    } else if (timeOnly) {
        ClockSleepMilliseconds(kTimeOnlyWaitMilliseconds);
    }
}

void BusManager::poll()
{
    waitForDevices();
    int64_t now = -1;
    for (Pending& pending : pending_) {
        if (!pending.done && advance(pending, now)) {
            pending.done = true;
        }
    }
    std::erase_if(pending_, [](const Pending& p) { return p.done; });
}

void BusManager::complete(std::span<uint8_t> block, const DeviceOutcome& outcome, bool copySense, uint32_t moved)
{
    if (block[srb::kCommand] == srbExecuteIo) {
        WriteLe32(&block[srb::kTransferred], moved);
    }
    block[srb::kHostStatus] = outcome.hostStatus;
    block[srb::kTargetStatus] = outcome.targetStatus;
    if (copySense && outcome.targetStatus == targetCheckCondition) {
        const size_t cdbLength = block[srb::kCdbLength];
        const size_t count = std::min<size_t>(block[srb::kSenseLength], outcome.sense.size());
        std::copy_n(outcome.sense.begin(), count, block.begin() + srb::senseOffset(cdbLength));
    }
    // A device that answers without a completion value still ends the request.
    const SrbStatus status = outcome.completion == srbPending ? srbDoneWithError : outcome.completion;
    finish(block, status);
}
