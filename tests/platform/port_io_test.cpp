#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/port_io.h"

namespace {

TEST(PortIo, TheSystemSetIsAFloatingBusWithoutATable)
{
    PortIoInstall(nullptr);
    PortOut(0x96, 0x08);
    PortOut16(0x3540, 0x1234);
    BusMemoryWrite(0xC1890, 0x04);
    EXPECT_EQ(PortIn(0x96), 0xFF);
    EXPECT_EQ(PortIn(0x101), 0xFF);
    EXPECT_EQ(BusMemoryRead(0xC1890), 0xFF);
    EXPECT_TRUE(SystemConfigurationTable().empty());
}

struct InterruptWatch : PortIo {
    std::vector<bool> told;
    void interruptsChanged(bool enabled) override { told.push_back(enabled); }
};

TEST(PortIo, TheInterruptFlagIsKeptAndToldToTheInstalledSet)
{
    InterruptWatch watch;
    PortIoInstall(&watch);
    InterruptsDisable();
    EXPECT_FALSE(InterruptsEnabled());
    InterruptsEnable();
    EXPECT_TRUE(InterruptsEnabled());
    InterruptsDisable();
    EXPECT_EQ(watch.told, (std::vector<bool>{false, true, false}));
    PortIoInstall(nullptr);
    EXPECT_TRUE(InterruptsEnabled());   // a newly installed set starts with interrupts on
}

TEST(PhysicalBuffer, BuffersGetParagraphAddressesFromOneMebibyteAndResolveBack)
{
    std::array<uint8_t, 36> first{};
    std::array<uint8_t, 26> second{};
    PhysicalBuffer a(first);
    PhysicalBuffer b(second);
    EXPECT_EQ(a.address(), 0x00100000u);
    EXPECT_EQ(b.address(), 0x00100030u);
    EXPECT_EQ(PhysicalResolve(0x00100000, 36).data(), first.data());
    EXPECT_EQ(PhysicalResolve(0x00100010, 4).data(), first.data() + 16);
    EXPECT_EQ(PhysicalResolve(0x00100030, 26).size(), 26u);
    // Past a buffer's end, across two buffers, in the gap between, below all, or of no bytes: nothing.
    EXPECT_TRUE(PhysicalResolve(0x00100000, 37).empty());
    EXPECT_TRUE(PhysicalResolve(0x00100020, 20).empty());
    EXPECT_TRUE(PhysicalResolve(0x00100024, 1).empty());
    EXPECT_TRUE(PhysicalResolve(0x000FFFFF, 2).empty());
    EXPECT_TRUE(PhysicalResolve(0x00100000, 0).empty());
    EXPECT_TRUE(PhysicalResolve(0xFFFFFFFF, 0xFFFFFFFF).empty());
}

TEST(PhysicalBuffer, ALetGoBufferIsUnreachableAndItsRoomUsedAgain)
{
    std::array<uint8_t, 64> kept{};
    PhysicalBuffer stays(kept);
    std::vector<uint8_t> large(65536);
    auto gone = std::make_unique<PhysicalBuffer>(large);
    EXPECT_EQ(gone->address(), 0x00100040u);
    gone.reset();
    EXPECT_TRUE(PhysicalResolve(0x00100040, 1).empty());
    std::array<uint8_t, 16> small{};
    std::array<uint8_t, 16> next{};
    PhysicalBuffer reused(small);
    PhysicalBuffer after(next);
    EXPECT_EQ(reused.address(), 0x00100040u);
    EXPECT_EQ(after.address(), 0x00100050u);
    EXPECT_EQ(PhysicalBuffer(std::span<uint8_t>()).address(), 0u);
}

} // namespace
