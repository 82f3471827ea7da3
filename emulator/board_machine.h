#pragma once

// A machine of the slot bus, installed as the port set of
// platform/port_io.h: the option-select registers of eight slots and of the
// system board, the system configuration table, and simulated host adapter
// boards whose I/O ports and memory windows follow from their slot. Time is
// steps: every access the program makes is one step of every board.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/port_io.h"

// What a board finds the program doing against its protocol.
enum ProtocolFault : uint8_t {
    protocolStartWhileBusy,    // a request started while the board is busy or holds an interrupt
    protocolWrongWidth,        // a 16-bit register written in bytes, or a byte register by word
    protocolMailboxNotTaken,   // mailbox register 0 written before it read 00h
    protocolOutsideBuffer,     // a physical address outside every registered program buffer
    protocolInterruptsOn,      // a step that needs interrupts off, taken with them on
    protocolBadBlock,          // a control or request block the board cannot take
    protocolStrayAcknowledge,  // an end of interrupt with no interrupt of that device pending
};

struct ProtocolFaultRecord {
    ProtocolFault fault;
    std::string where;     // the board's port or address, and what was seen
};

// "start while busy at 3547: ..." for test messages.
std::string ProtocolFaultText(const ProtocolFaultRecord& record);

class BoardMachine;

// A board in a slot: its option-select bytes, the ports and memory it
// decodes, and one step of its own work per access of the program.
class SlotBoard {
public:
    virtual ~SlotBoard() = default;
    virtual uint16_t adapterId() const = 0;
    // Option-select byte 2-7 (ports 102h-107h); bytes 0 and 1 are the adapter ID.
    virtual uint8_t optionSelect(int index) const = 0;
    virtual bool decodesPort(uint16_t port) const = 0;
    virtual bool decodesMemory(uint32_t) const { return false; }
    virtual uint8_t in(uint16_t port) = 0;
    virtual void out(uint16_t port, uint8_t value) = 0;
    virtual void out16(uint16_t port, uint16_t value) = 0;
    virtual uint8_t memoryRead(uint32_t) { return kFloatingBus; }
    virtual void memoryWrite(uint32_t, uint8_t) {}
    virtual void step() = 0;

    void plugInto(BoardMachine& machine) { machine_ = &machine; }

protected:
    void fault(ProtocolFault fault, const std::string& where);
    // "3554: what" for a fault's place.
    static std::string at(uint32_t where, const char* what);
    bool interruptsOn() const;

private:
    BoardMachine* machine_ = nullptr;
};

class BoardMachine : public PortIo {
public:
    static constexpr int kSlots = 8;

    // Puts a board in bus slot 0-7; answers it.
    template <class Board>
    Board& plug(int slot, std::unique_ptr<Board> board)
    {
        Board& plugged = *board;
        plugBoard(slots_.at(static_cast<size_t>(slot)), std::move(board));
        return plugged;
    }
    // Puts a board on the system board (its setup read while port 94h bit 0 is clear).
    template <class Board>
    Board& plugSystemBoard(std::unique_ptr<Board> board)
    {
        Board& plugged = *board;
        plugBoard(systemBoard_, std::move(board));
        return plugged;
    }
    void setConfigurationTable(std::vector<uint8_t> table) { table_ = std::move(table); }
    // The value port 96h holds at power-on.
    void setSetupSelect(uint8_t value) { setupSelect_ = value; }

    void recordFault(ProtocolFault fault, const std::string& where);
    const std::vector<ProtocolFaultRecord>& faults() const { return faults_; }
    std::string faultsText() const;   // one line a fault; empty when none
    bool interruptsEnabled() const { return interrupts_; }
    uint64_t steps() const { return steps_; }

    // Every access as a line: "in 101 8E", "out 96 08", "out16 3540 0400",
    // "read C1890 00", "write C1890 04", "cli", "sti".
    void setTracing(bool on) { tracing_ = on; }
    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void out16(uint16_t port, uint16_t value) override;
    uint8_t memoryRead(uint32_t address) override;
    void memoryWrite(uint32_t address, uint8_t value) override;
    std::span<const uint8_t> configurationTable() override { return table_; }
    void interruptsChanged(bool enabled) override;

private:
    void plugBoard(std::unique_ptr<SlotBoard>& place, std::unique_ptr<SlotBoard> board);
    SlotBoard* setupBoard() const;
    uint8_t setupIn(uint16_t port) const;
    SlotBoard* portBoard(uint16_t port) const;
    SlotBoard* memoryBoard(uint32_t address) const;
    void traced(const char* kind, uint32_t where, unsigned value, int digits);
    void step();

    std::array<std::unique_ptr<SlotBoard>, kSlots> slots_;
    std::unique_ptr<SlotBoard> systemBoard_;
    std::vector<SlotBoard*> boards_;   // the plugged ones, stepped in this order
    std::vector<uint8_t> table_;
    uint8_t setupSelect_ = 0x00;       // port 96h
    uint8_t systemSetup_ = 0xFF;       // port 94h
    std::vector<ProtocolFaultRecord> faults_;
    bool interrupts_ = true;
    uint64_t steps_ = 0;
    bool tracing_ = false;
    std::vector<std::string> trace_;
};
