#include "emulator/quillet_board.h"

#include <algorithm>

#include "platform/byte_order.h"

namespace {

using namespace quillet;

bool knownCdbLength(uint8_t length) { return length == 6 || length == 10 || length == 12; }

} // namespace

QuilletBoard::QuilletBoard(int slot)
    : slot_(slot), base_(static_cast<uint16_t>(kQuilletIoFirst + kQuilletIoStride * slot)),
      window_(kQuilletWindowFirst + kQuilletWindowSize * static_cast<uint32_t>(slot))
{
}

uint8_t QuilletBoard::optionSelect(int index) const
{
    switch (index) {
    case 2:
        return static_cast<uint8_t>(slot_ << 2);   // window: bits 2-5
    case 5:
        return static_cast<uint8_t>(slot_ << 3);   // I/O base: bits 3-5
    default:
        return 0x00;
    }
}

uint8_t QuilletBoard::in(uint16_t port)
{
    switch (port - base_) {
    case kControlPort:
        return knobs_.readyBit ? kReadyBit : 0x00;
    case kStatusPort: {
        const bool shown = done_ && !knobs_.handshakeNeverSet;
        if (shown && control_ == kAcknowledge) {
            done_ = false;
        }
        return shown ? kDoneBit : 0x00;
    }
    default:
        return kFloatingBus;
    }
}

void QuilletBoard::out(uint16_t port, uint8_t value)
{
    switch (port - base_) {
    case kControlPort:
        control_ = value;
        return;
    case kHandshakePort:
        if (value != kHandshakeBegin && value != kHandshakeEnd) {
            fault(protocolBadBlock, at(port, "unknown handshake value"));
            return;
        }
        if (interruptsOn()) {
            fault(protocolInterruptsOn, at(port, "handshake with interrupts on"));
        }
        if (value == kHandshakeBegin) {
            take();
        }
        return;
    default:
        return;
    }
}

void QuilletBoard::out16(uint16_t port, uint16_t) { fault(protocolWrongWidth, at(port, "word write")); }

uint8_t QuilletBoard::memoryRead(uint32_t address)
{
    const uint32_t offset = address - window_;
    if (offset == kReadinessByte) {
        return knobs_.readyByte ? 0x00 : kReadinessBusy;
    }
    return memory_[offset];
}

void QuilletBoard::memoryWrite(uint32_t address, uint8_t value)
{
    const uint32_t offset = address - window_;
    if (offset == kRegisterWindow + kCommand && mailbox(kCommand) != 0x00) {
        fault(protocolMailboxNotTaken, at(address, "mailbox 0 still holds a command"));
    }
    memory_[offset] = value;
}

// The command of mailbox 0 is taken: 00h there, the request block read.
void QuilletBoard::take()
{
    drives_.abandon();
    requestRunning_ = false;
    done_ = false;
    const uint8_t command = mailbox(kCommand);
    mailbox(kCommand) = 0x00;
    if (command != kExecute) {
        fault(protocolBadBlock, at(window_ + kRegisterWindow, "mailbox 0 command"));
        complete(quilletBadRequest);
        return;
    }
    uint8_t address[4];
    for (uint32_t i = 0; i < 4; ++i) {
        address[i] = mailbox(kBlockAddress + i);
    }
    blockAddress_ = ReadLe32(address);
    std::span<uint8_t> block = PhysicalResolve(blockAddress_, kRequestBlockSize);
    if (block.empty()) {
        fault(protocolOutsideBuffer, at(blockAddress_, "request block"));
        complete(quilletBadRequest);
        return;
    }
    const uint8_t channel = block[kBlockTarget] >> 4;
    const uint8_t device = block[kBlockTarget] & 0x0F;
    if (channel > 1 || device >= kChannelDevices) {
        complete(quilletNoAnswer);
        return;
    }
    const uint8_t kind = block[kBlockDirection];
    const uint8_t cdbLength = block[kBlockCdbLength];
    if ((kind != kNoData && kind != kDataIn && kind != kDataOut) || !knownCdbLength(cdbLength) ||
        block[kBlockMarker] != kMarker) {
        fault(protocolBadBlock, at(blockAddress_, "request block fields"));
        complete(quilletBadRequest);
        return;
    }
    DeviceRequest request;
    request.cdbLength = cdbLength;
    std::copy_n(block.begin() + kBlockCdb, cdbLength, request.cdb.begin());
    request.direction = kind == kDataIn ? directionIn : kind == kDataOut ? directionOut : directionNone;
    const uint32_t length = request.direction == directionNone ? 0 : ReadLe16(&block[kBlockLength]);
    const uint32_t dataAddress = ReadLe32(&block[kBlockData]);
    request.data = PhysicalResolve(dataAddress, length);
    if (length != 0 && request.data.empty()) {
        fault(protocolOutsideBuffer, at(dataAddress, "data"));
        complete(quilletBadRequest);
        return;
    }
    requestRunning_ = true;
    drives_.start(channel * kChannelDevices + device, request, dataAddress);
}

void QuilletBoard::finish(const BoardAnswer& answer)
{
    requestRunning_ = false;
    switch (answer.kind) {
    case answerGood:
    case answerUnderrun:   // a short data-in completes as good
        complete(quilletGood);
        return;
    case answerNotAnswering:
        complete(quilletNoAnswer);
        return;
    case answerOverrun:
        complete(quilletOverrun);
        return;
    case answerBusFault:
        complete(quilletBusFault);
        return;
    case answerCode:
        complete(answer.value);
        return;
    case answerStatus:
        break;
    }
    std::span<uint8_t> block = PhysicalResolve(blockAddress_, kRequestBlockSize);
    auto sense = drives_.takeSense(drives_.target());
    if (sense && !block.empty()) {
        std::copy(sense->begin(), sense->end(), block.begin() + kBlockSense);
    }
    complete(answer.value);
}

void QuilletBoard::complete(uint8_t code)
{
    mailbox(kResultLow) = code;
    mailbox(kResultHigh) = 0x00;
    mailbox(kRequestCount) = ++requests_;
    done_ = true;
}

void QuilletBoard::step()
{
    BoardAnswer answer;
    if (requestRunning_ && drives_.step(answer)) {
        finish(answer);
    }
}
