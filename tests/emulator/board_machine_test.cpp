#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "emulator/board_machine.h"
#include "emulator/quillet_board.h"
#include "emulator/vesko_board.h"

namespace {

// A Vesko adapter in slot 2 and on the system board, a Quillet controller in slot 5.
struct Rig {
    BoardMachine machine;
    VeskoBoard& vesko = machine.plug(2, std::make_unique<VeskoBoard>(2));
    QuilletBoard& quillet = machine.plug(5, std::make_unique<QuilletBoard>(5));

    Rig()
    {
        machine.plugSystemBoard(std::make_unique<VeskoBoard>(7));
        PortIoInstall(&machine);
    }
    ~Rig() { PortIoInstall(nullptr); }
};

struct BoardMachineTest : ::testing::Test, Rig {};

TEST_F(BoardMachineTest, OptionSelectRegistersShowTheSelectedSlotOrTheSystemBoard)
{
    const auto setup = [&] {
        std::vector<uint8_t> bytes;
        for (uint16_t port = 0x100; port <= 0x105; ++port) {
            bytes.push_back(machine.in(port));
        }
        return bytes;
    };
    machine.out(0x96, 0x0A);
    EXPECT_EQ(setup(), (std::vector<uint8_t>{0xFA, 0x8E, 0x05, 0x00, 0x00, 0x00}));
    machine.out(0x96, 0x0D);
    EXPECT_EQ(setup(), (std::vector<uint8_t>{0x82, 0x8F, 0x14, 0x00, 0x00, 0x28}));
    machine.out(0x96, 0x0B);   // an empty slot
    EXPECT_EQ(setup(), std::vector<uint8_t>(6, 0xFF));
    machine.out(0x94, 0xFE);   // the system board's setup, whatever port 96h says
    EXPECT_EQ(setup()[2], 0x0F);
    machine.out(0x94, 0xFF);
    machine.out(0x96, 0x02);   // setup off
    EXPECT_EQ(setup(), std::vector<uint8_t>(6, 0xFF));
    EXPECT_EQ(machine.in(0x96), 0x02);
    EXPECT_EQ(vesko.ioBase(), 0x3550);
    EXPECT_EQ(quillet.ioBase(), 0xBC00);
    EXPECT_EQ(quillet.window(), 0xCA000u);
    EXPECT_EQ(machine.steps(), 37u);   // one a port access
}

struct FaultCase {
    const char* name;
    std::function<void(Rig&)> accesses;
    const char* fault;
};

// The recorder sees a program that breaks the boards' protocols.
TEST_F(BoardMachineTest, ProtocolFaultsAreRecorded)
{
    static std::array<uint8_t, 36> zeroBlock{};
    static std::array<uint8_t, 704> requestBlock{};
    const FaultCase cases[] = {
        {"command register in bytes", [](Rig& t) { t.machine.out(0x3550, 0x00); },
         "register written with the wrong width at 3550: byte write to the command interface register\n"},
        {"a byte register by word", [](Rig& t) { t.machine.out16(0x3554, 0x0031); },
         "register written with the wrong width at 3554: word write to a byte register\n"},
        {"start with interrupts on", [](Rig& t) {
             t.machine.out16(0x3550, 0x0400);
             t.machine.out(0x3554, 0x1F);
         },
         "interrupts on where they must be off at 3554: start with interrupts on\n"},
        {"start while busy", [](Rig& t) {
             InterruptsDisable();
             t.machine.out16(0x3550, 0x0400);
             t.machine.out(0x3554, 0x1F);
             t.machine.out(0x3554, 0x1F);
         },
         "start while busy at 3554: start while busy\n"},
        {"control block outside every buffer", [](Rig& t) {
             InterruptsDisable();
             t.machine.out16(0x3552, 0x0020);
             t.machine.out(0x3554, 0x30);
         },
         "access outside a registered buffer at 3554: control block\n"},
        {"control block words", [](Rig& t) {
             PhysicalBuffer block(zeroBlock);
             InterruptsDisable();
             t.machine.out16(0x3550, static_cast<uint16_t>(block.address()));
             t.machine.out16(0x3552, static_cast<uint16_t>(block.address() >> 16));
             t.machine.out(0x3554, 0x30);
         },
         "bad block at 3554: control block words\n"},
        {"end of interrupt with none pending", [](Rig& t) { t.machine.out(0x3554, 0xE3); },
         "stray end of interrupt at 3554: end of interrupt\n"},
        {"mailbox 0 before it was taken", [](Rig& t) {
             t.machine.memoryWrite(0xCB890, 0x04);
             t.machine.memoryWrite(0xCB890, 0x04);
         },
         "mailbox 0 written before it was taken at CB890: mailbox 0 still holds a command\n"},
        {"handshake with interrupts on", [](Rig& t) {
             t.machine.memoryWrite(0xCB890, 0x00);
             t.machine.out(0xBC04, 0xD1);
         },
         "interrupts on where they must be off at BC04: handshake with interrupts on\n"},
        {"request block outside every buffer", [](Rig& t) {
             t.machine.memoryWrite(0xCB890, 0x04);
             t.machine.memoryWrite(0xCB89A, 0x20);
             InterruptsDisable();
             t.machine.out(0xBC04, 0xD0);
         },
         "access outside a registered buffer at 200000: request block\n"},
        {"request block fields", [](Rig& t) {
             PhysicalBuffer block(requestBlock);
             t.machine.memoryWrite(0xCB890, 0x04);
             for (int i = 0; i < 4; ++i) {
                 t.machine.memoryWrite(0xCB898 + i, static_cast<uint8_t>(block.address() >> (8 * i)));
             }
             InterruptsDisable();
             t.machine.out(0xBC04, 0xD0);
         },
         "bad block at 100000: request block fields\n"},
    };
    for (const FaultCase& c : cases) {
        Rig fresh;
        c.accesses(fresh);
        EXPECT_EQ(fresh.machine.faultsText(), c.fault) << c.name;
    }
}

} // namespace
