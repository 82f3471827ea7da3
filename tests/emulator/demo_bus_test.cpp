#include <gtest/gtest.h>

#include <string>

#include "emulator/demo_bus.h"
#include "emulator/emulated_device.h"
#include "platform/clock.h"

namespace {

TEST(DemoBus, HostSevenAndADiskAtEachDemoId)
{
    std::unique_ptr<BusManager> bus = BuildDemoBus();
    ASSERT_EQ(bus->adapterCount(), 1u);
    EXPECT_EQ(bus->hostId(0), 7);
    std::vector<std::string> found;
    for (uint8_t target = 0; target < 16; ++target) {
        ScsiDevice* device = bus->device(0, target);
        if (!device)
            continue;
        DeviceRequest inquiry;
        inquiry.cdbLength = 6;
        inquiry.cdb = {0x12, 0, 0, 0, 36, 0};
        inquiry.direction = directionIn;
        std::vector<uint8_t> data(36);
        inquiry.data = data;
        device->start(inquiry);
        DeviceOutcome outcome;
        ASSERT_TRUE(device->poll(outcome));
        EXPECT_EQ(outcome.completion, srbDone);
        found.push_back(std::to_string(target) + " " + std::string(data.begin() + 8, data.end()));
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "0 ZEPHEMU SD-1000 DEMO    1.04",
                         "1 ZEPHEMU SD-4000 DEMO    2.10",
                         "2 ORVANE  DQT-409S        A1B2",
                         "3 ZEPHEMU SD-2000 DEMO    1.21",
                         "4 ORVANE  DQT-410A        B1C2",
                         "5 ZEPHEMU SD-9000 DEMO    3.02",
                         "6 ORVANE  DGN-711F        G711",
                         "8 ORVANE  DGN-712S        G721",
                         "9 ORVANE  DOX-813F        X131",
                         "10 ORVANE  DBR-914S        R141",
                         "11 ORVANE  DTP-915A        T151",
                         "12 ORVANE  XJS-916F        J161",
                     }));
}

} // namespace

namespace {

// A Test Unit Ready request block for ID target of adapter 0.
std::vector<uint8_t> TestUnitReadyBlock(uint8_t target)
{
    std::vector<uint8_t> block(srb::executeSize(6), 0);
    block[srb::kCommand] = srbExecuteIo;
    block[srb::kFlags] = directionNone;
    block[srb::kTarget] = target;
    block[srb::kSenseLength] = 32;
    block[srb::kCdbLength] = 6;
    return block;
}

TEST(DemoBus, ADriveThatNeverCompletesEndsThroughTheManagersTimeOut)
{
    TestClock clock;
    TestClockScope scope(clock);
    clock.setAutoAdvance(1000);
    BusManager bus;
    bus.addAdapter();
    auto drive = MakeEmulatedDisk(DiskConfig{});
    EmulatedDevice* device = drive.get();
    device->recorder().setRecording(true);
    bus.attach(0, 2, std::move(drive));
    device->setCompletionPolls(EmulatedDevice::kNever);

    std::vector<uint8_t> block = TestUnitReadyBlock(2);
    bus.send(block, {});
    for (int turn = 0; turn < 1000 && block[srb::kStatus] == srbPending; ++turn)
        bus.poll();
    EXPECT_EQ(block[srb::kStatus], srbAborted);

    // The drive takes the next request as usual.
    device->setCompletionPolls(2);
    block = TestUnitReadyBlock(2);
    bus.send(block, {});
    for (int turn = 0; turn < 10 && block[srb::kStatus] == srbPending; ++turn)
        bus.poll();
    EXPECT_EQ(block[srb::kStatus], srbDoneWithError);   // the power-on unit attention
    EXPECT_EQ(block[srb::kTargetStatus], targetCheckCondition);
    EXPECT_EQ(block[srb::senseOffset(6) + 12], 0x29);
    EXPECT_EQ(device->recorder().requests().size(), 2u);
}

TEST(DemoBus, TheManagerSleepsWhileOnlyATimeOutCanEndWhatIsInFlight)
{
    TestClock clock;
    TestClockScope scope(clock);
    BusManager bus;
    bus.addAdapter();
    auto hung = MakeEmulatedDisk(DiskConfig{});
    auto slow = MakeEmulatedDisk(DiskConfig{});
    hung->setCompletionPolls(EmulatedDevice::kNever);
    slow->setCompletionPolls(3);
    bus.attach(0, 2, std::move(hung));
    bus.attach(0, 3, std::move(slow));

    // Beside a drive that polling moves on, the manager does not sleep.
    std::vector<uint8_t> toHung = TestUnitReadyBlock(2);
    std::vector<uint8_t> toSlow = TestUnitReadyBlock(3);
    bus.send(toHung, {});
    bus.send(toSlow, {});
    while (toSlow[srb::kStatus] == srbPending)
        bus.poll();
    EXPECT_EQ(clock.slept(), 0);

    // Alone, each poll sleeps a millisecond of the clock until the time-out.
    for (int turn = 0; turn < 5; ++turn)
        bus.poll();
    EXPECT_EQ(clock.slept(), 5);
    EXPECT_EQ(toHung[srb::kStatus], srbPending);
    clock.advanceMilliseconds(bus.timeouts().shortMilliseconds);
    bus.poll();
    EXPECT_EQ(toHung[srb::kStatus], srbAborted);
}

} // namespace
