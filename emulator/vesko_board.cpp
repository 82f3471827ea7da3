#include "emulator/vesko_board.h"

#include <algorithm>

#include "platform/byte_order.h"

namespace {

using namespace vesko;

constexpr uint16_t kCommandLow = veskoCommandInterfaceRegister;
constexpr uint16_t kCommandHigh = kCommandInterfaceHigh;
constexpr uint16_t kAttention = veskoAttentionRegister;
constexpr uint16_t kControl = veskoControlRegister;
constexpr uint16_t kInterruptStatus = veskoInterruptStatusRegister;
constexpr uint16_t kBasicStatus = veskoBasicStatusRegister;

bool knownCdbLength(uint32_t length) { return length == 6 || length == 10 || length == 12; }

} // namespace

VeskoBoard::VeskoBoard(int ioIndex, uint16_t adapterId)
    : ioIndex_(ioIndex), adapterId_(adapterId), base_(static_cast<uint16_t>(kVeskoIoFirst + 8 * ioIndex))
{
}

uint8_t VeskoBoard::optionSelect(int index) const
{
    return index == 2 ? static_cast<uint8_t>(ioIndex_ * 2 + 1) : 0x00;
}

uint8_t VeskoBoard::in(uint16_t port)
{
    switch (port - base_) {
    case kControl:
        return control_;
    case kInterruptStatus:
        return interruptStatus_;
    case kBasicStatus: {
        const bool busy = knobs_.busyNeverClears || resetHeld_ || busySteps_ > 0 || requestRunning_;
        return static_cast<uint8_t>((busy ? kBusy : 0) | (interruptPending_ ? kInterruptPending : 0));
    }
    default:
        return kFloatingBus;
    }
}

void VeskoBoard::out(uint16_t port, uint8_t value)
{
    switch (port - base_) {
    case kAttention:
        attention(value);
        return;
    case kControl:
        if ((value & kControlReset) != 0) {
            resetHeld_ = true;
            drives_.abandon();
            requestRunning_ = false;
            interruptPending_ = false;
            busySteps_ = 0;
        } else if (resetHeld_) {
            resetHeld_ = false;
            busySteps_ = knobs_.resetSteps;
            pendingId_ = veskoResetDone;
            pendingDevice_ = kAdapterDevice;
        }
        control_ = value;
        return;
    case kCommandLow:
    case kCommandLow + 1:
    case kCommandHigh:
    case kCommandHigh + 1:
        fault(protocolWrongWidth, at(port, "byte write to the command interface register"));
        return;
    default:
        return;
    }
}

void VeskoBoard::out16(uint16_t port, uint16_t value)
{
    if (port - base_ == kCommandLow) {
        command_ = (command_ & 0xFFFF0000U) | value;
    } else if (port - base_ == kCommandHigh) {
        command_ = (command_ & 0x0000FFFFU) | (uint32_t{value} << 16);
    } else {
        fault(protocolWrongWidth, at(port, "word write to a byte register"));
    }
}

bool VeskoBoard::startable(uint16_t port)
{
    if (resetHeld_ || busySteps_ > 0 || requestRunning_ || interruptPending_ || knobs_.busyNeverClears) {
        fault(protocolStartWhileBusy, at(port, "start while busy"));
        return false;
    }
    if (interruptsOn()) {
        fault(protocolInterruptsOn, at(port, "start with interrupts on"));
    }
    return true;
}

void VeskoBoard::attention(uint8_t value)
{
    const uint16_t port = static_cast<uint16_t>(base_ + kAttention);
    const uint8_t request = value >> 4;
    const uint8_t device = value & 0x0F;
    if (request == kRequestEndOfInterrupt) {
        if (!interruptPending_ || (interruptStatus_ & 0x0F) != device) {
            fault(protocolStrayAcknowledge, at(port, "end of interrupt"));
            return;
        }
        interruptPending_ = false;
    } else if (request == kRequestStart) {
        if (startable(port)) {
            startBlock(device);
        }
    } else if (request == kRequestImmediate) {
        if (startable(port)) {
            const bool known = device == kAdapterDevice && command_ == kImmediateEnable;
            busySteps_ = known ? knobs_.immediateSteps : 1;
            pendingId_ = known ? veskoImmediateDone : veskoRejected;
            pendingDevice_ = device;
        }
    } else {
        fault(protocolBadBlock, at(port, "unknown attention request"));
    }
}

// A control block: its words checked, its status block and data found by
// physical address; anything amiss is rejected.
void VeskoBoard::startBlock(uint8_t device)
{
    const uint16_t port = static_cast<uint16_t>(base_ + kAttention);
    std::span<uint8_t> block = PhysicalResolve(command_, kControlBlockSize);
    if (block.empty()) {
        fault(protocolOutsideBuffer, at(port, "control block"));
        raise(veskoRejected, device);
        return;
    }
    const uint16_t enable = ReadLe16(&block[kBlockEnable]);
    const uint32_t cdbLength = ReadLe32(&block[kBlockCdbLength]);
    if (ReadLe16(&block[kBlockCommand]) != kCommandWord || (enable & kEnableAlways) == 0 ||
        !knownCdbLength(cdbLength) || ReadLe32(&block[kBlockReserved]) != 0 || device >= kVeskoTargets) {
        fault(protocolBadBlock, at(port, "control block words"));
        raise(veskoRejected, device);
        return;
    }
    const uint32_t statusAddress = ReadLe32(&block[kBlockStatus]);
    const uint32_t length = ReadLe32(&block[kBlockLength]);
    const uint32_t dataAddress = ReadLe32(&block[kBlockData]);
    std::span<uint8_t> data = PhysicalResolve(dataAddress, length);
    if (PhysicalResolve(statusAddress, kStatusBlockSize).empty() || (length != 0 && data.empty())) {
        fault(protocolOutsideBuffer, at(port, "status block or data"));
        raise(veskoRejected, device);
        return;
    }
    DeviceRequest request;
    request.cdbLength = static_cast<uint8_t>(cdbLength);
    std::copy_n(block.begin() + kBlockCdb, cdbLength, request.cdb.begin());
    request.direction = length == 0 ? directionNone : (enable & kEnableRead) != 0 ? directionIn : directionOut;
    request.data = data;
    statusAddress_ = statusAddress;
    device_ = device;
    requestRunning_ = true;
    drives_.start(device, request, dataAddress);
}

void VeskoBoard::raise(uint8_t id, uint8_t device)
{
    if (knobs_.interruptNeverSet) {
        return;
    }
    interruptPending_ = true;
    interruptStatus_ = static_cast<uint8_t>(id << 4 | device);
}

void VeskoBoard::finish(const BoardAnswer& answer)
{
    requestRunning_ = false;
    uint8_t id = veskoFailed;
    uint8_t targetStatus = 0;
    uint8_t deviceError = veskoNoError;
    switch (answer.kind) {
    case answerGood:
        id = veskoCompleted;
        break;
    case answerNotAnswering:
        deviceError = veskoSelectionTimeout;
        break;
    case answerBusFault:
        deviceError = veskoBusFree;
        break;
    case answerUnderrun:
    case answerOverrun:
        deviceError = veskoLengthMismatch;
        break;
    case answerStatus:
        targetStatus = answer.value;
        break;
    case answerCode:
        id = answer.value;
        break;
    }
    std::span<uint8_t> status = PhysicalResolve(statusAddress_, kStatusBlockSize);
    if (status.empty()) {
        fault(protocolOutsideBuffer, at(static_cast<uint16_t>(base_ + kAttention), "status block at completion"));
    } else {
        std::fill(status.begin(), status.end(), uint8_t{0});
        status[kStatusTarget] = targetStatus;
        status[kStatusDeviceError] = deviceError;
    }
    raise(id, device_);
}

void VeskoBoard::step()
{
    if (busySteps_ > 0 && --busySteps_ == 0) {
        raise(pendingId_, pendingDevice_);
    }
    BoardAnswer answer;
    if (requestRunning_ && drives_.step(answer)) {
        finish(answer);
    }
}
