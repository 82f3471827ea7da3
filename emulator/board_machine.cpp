#include "emulator/board_machine.h"

#include <cstdio>

namespace {

constexpr uint16_t kSystemSetupPort = 0x94;
constexpr uint16_t kSetupSelectPort = 0x96;
constexpr uint16_t kSetupFirst = 0x100;    // adapter ID low byte
constexpr uint16_t kSetupLast = 0x107;
constexpr uint8_t kSystemSetupOff = 0x01;  // port 94h: set while the system board's setup is off
constexpr uint8_t kSlotSetupOn = 0x08;     // port 96h: a slot's setup, the slot in the low bits
constexpr uint8_t kSlotBits = 0x07;

constexpr const char* kFaultNames[] = {
    "start while busy",       "register written with the wrong width", "mailbox 0 written before it was taken",
    "access outside a registered buffer", "interrupts on where they must be off", "bad block",
    "stray end of interrupt",
};

} // namespace

std::string ProtocolFaultText(const ProtocolFaultRecord& record)
{
    return std::string(kFaultNames[record.fault]) + " at " + record.where;
}

void SlotBoard::fault(ProtocolFault fault, const std::string& where)
{
    if (machine_ != nullptr) {
        machine_->recordFault(fault, where);
    }
}

std::string SlotBoard::at(uint32_t where, const char* what)
{
    char text[80];
    std::snprintf(text, sizeof text, "%X: %s", where, what);
    return text;
}

bool SlotBoard::interruptsOn() const { return machine_ == nullptr || machine_->interruptsEnabled(); }

void BoardMachine::plugBoard(std::unique_ptr<SlotBoard>& place, std::unique_ptr<SlotBoard> board)
{
    board->plugInto(*this);
    place = std::move(board);
    boards_.clear();
    for (const auto& slot : slots_) {
        if (slot) {
            boards_.push_back(slot.get());
        }
    }
    if (systemBoard_) {
        boards_.push_back(systemBoard_.get());
    }
}

void BoardMachine::recordFault(ProtocolFault fault, const std::string& where) { faults_.push_back({fault, where}); }

std::string BoardMachine::faultsText() const
{
    std::string text;
    for (const ProtocolFaultRecord& record : faults_) {
        text += ProtocolFaultText(record) + "\n";
    }
    return text;
}

// The board whose setup bytes ports 100h-107h show: the system board's
// while its setup is on, else the selected slot's.
SlotBoard* BoardMachine::setupBoard() const
{
    if ((systemSetup_ & kSystemSetupOff) == 0) {
        return systemBoard_.get();
    }
    if ((setupSelect_ & kSlotSetupOn) != 0) {
        return slots_[setupSelect_ & kSlotBits].get();
    }
    return nullptr;
}

uint8_t BoardMachine::setupIn(uint16_t port) const
{
    const SlotBoard* board = setupBoard();
    if (board == nullptr) {
        return kFloatingBus;
    }
    const int index = port - kSetupFirst;
    if (index < 2) {
        return static_cast<uint8_t>(board->adapterId() >> (8 * index));
    }
    return board->optionSelect(index);
}

SlotBoard* BoardMachine::portBoard(uint16_t port) const
{
    for (SlotBoard* board : boards_) {
        if (board->decodesPort(port)) {
            return board;
        }
    }
    return nullptr;
}

SlotBoard* BoardMachine::memoryBoard(uint32_t address) const
{
    for (SlotBoard* board : boards_) {
        if (board->decodesMemory(address)) {
            return board;
        }
    }
    return nullptr;
}

void BoardMachine::traced(const char* kind, uint32_t where, unsigned value, int digits)
{
    if (tracing_) {
        char line[40];
        std::snprintf(line, sizeof line, "%s %X %0*X", kind, where, digits, value);
        trace_.emplace_back(line);
    }
}

void BoardMachine::step()
{
    ++steps_;
    for (SlotBoard* board : boards_) {
        board->step();
    }
}

uint8_t BoardMachine::in(uint16_t port)
{
    uint8_t value = kFloatingBus;
    if (port == kSetupSelectPort) {
        value = setupSelect_;
    } else if (port == kSystemSetupPort) {
        value = systemSetup_;
    } else if (port >= kSetupFirst && port <= kSetupLast) {
        value = setupIn(port);
    } else if (SlotBoard* board = portBoard(port)) {
        value = board->in(port);
    }
    traced("in", port, value, 2);
    step();
    return value;
}

void BoardMachine::out(uint16_t port, uint8_t value)
{
    traced("out", port, value, 2);
    if (port == kSetupSelectPort) {
        setupSelect_ = value;
    } else if (port == kSystemSetupPort) {
        systemSetup_ = value;
    } else if (SlotBoard* board = portBoard(port)) {
        board->out(port, value);
    }
    step();
}

void BoardMachine::out16(uint16_t port, uint16_t value)
{
    traced("out16", port, value, 4);
    if (SlotBoard* board = portBoard(port)) {
        board->out16(port, value);
    }
    step();
}

uint8_t BoardMachine::memoryRead(uint32_t address)
{
    SlotBoard* board = memoryBoard(address);
    const uint8_t value = board == nullptr ? kFloatingBus : board->memoryRead(address);
    traced("read", address, value, 2);
    step();
    return value;
}

void BoardMachine::memoryWrite(uint32_t address, uint8_t value)
{
    traced("write", address, value, 2);
    if (SlotBoard* board = memoryBoard(address)) {
        board->memoryWrite(address, value);
    }
    step();
}

void BoardMachine::interruptsChanged(bool enabled)
{
    interrupts_ = enabled;
    if (tracing_) {
        trace_.emplace_back(enabled ? "sti" : "cli");
    }
}
