#include <gtest/gtest.h>

#include "emulator/emulated_device.h"
#include "platform/clock.h"
#include "tests/emulator/disk_fixture.h"
#include "tests/support/device_request.h"

namespace {

std::optional<DeviceOutcome> Submit(ScsiDevice& device, std::vector<uint8_t> cdb, DirectionCode direction = directionNone,
                                    std::span<uint8_t> data = {})
{
    return SubmitRequest(device, RequestOf(cdb, direction, data));
}

const std::vector<uint8_t> kTestUnitReady{0x00, 0, 0, 0, 0, 0};

std::vector<uint8_t> Cdb10(uint8_t opcode, uint32_t lba, uint16_t count)
{
    return {opcode, 0, static_cast<uint8_t>(lba >> 24), static_cast<uint8_t>(lba >> 16), static_cast<uint8_t>(lba >> 8),
            static_cast<uint8_t>(lba), 0, static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count), 0};
}

std::unique_ptr<EmulatedDevice> ReadyDevice()
{
    auto device = MakeEmulatedDisk(SmallDisk());
    TakeAttention(device->disk());
    return device;
}

TEST(EmulatedDevice, RecordsEveryRequestOnceSwitchedOn)
{
    auto device = ReadyDevice();
    ASSERT_TRUE(Submit(*device, kTestUnitReady));
    EXPECT_TRUE(device->recorder().requests().empty());   // off from the start
    device->recorder().setRecording(true);
    std::vector<uint8_t> out(512, 0x3C);
    std::vector<uint8_t> in(36);
    ASSERT_TRUE(Submit(*device, Cdb10(0x2A, 7, 1), directionOut, out));
    ASSERT_TRUE(Submit(*device, {0x12, 0, 0, 0, 36, 0}, directionIn, in));
    DeviceRequest reset;
    reset.kind = deviceReset;
    ASSERT_TRUE(SubmitRequest(*device, reset));

    const auto& log = device->recorder().requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].cdb, (std::vector<uint8_t>{0x2A, 0, 0, 0, 0, 7, 0, 0, 1, 0}));
    EXPECT_EQ(log[0].direction, directionOut);
    EXPECT_EQ(log[0].length, 512u);
    EXPECT_EQ(log[0].dataOut, out);
    EXPECT_EQ(log[1].cdb, (std::vector<uint8_t>{0x12, 0, 0, 0, 36, 0}));
    EXPECT_EQ(log[1].direction, directionIn);
    EXPECT_EQ(log[1].length, 36u);
    EXPECT_TRUE(log[1].dataOut.empty());
    EXPECT_EQ(log[2].kind, deviceReset);
    EXPECT_EQ(device->recorder().opcodes(), (std::vector<uint8_t>{0x2A, 0x12}));
}

TEST(EmulatedDevice, ResetRequestRaisesUnitAttention)
{
    auto device = ReadyDevice();
    DeviceRequest reset;
    reset.kind = deviceReset;
    auto done = SubmitRequest(*device, reset);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->completion, srbDone);
    auto next = Submit(*device, kTestUnitReady);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->completion, srbDoneWithError);
    EXPECT_EQ(next->targetStatus, targetCheckCondition);
    EXPECT_EQ(next->sense[12], 0x29);
}

TEST(EmulatedDevice, CompletesAfterTheSetNumberOfPollsOrNever)
{
    auto device = ReadyDevice();
    device->setCompletionPolls(3);
    device->start(RequestOf(kTestUnitReady));
    DeviceOutcome outcome;
    EXPECT_FALSE(device->poll(outcome));
    EXPECT_FALSE(device->poll(outcome));
    EXPECT_FALSE(device->poll(outcome));
    EXPECT_TRUE(device->poll(outcome));
    EXPECT_EQ(outcome.completion, srbDone);
    EXPECT_FALSE(device->poll(outcome));   // nothing in flight

    device->setCompletionPolls(EmulatedDevice::kNever);
    EXPECT_FALSE(Submit(*device, kTestUnitReady, directionNone, {}));
    device->abandon();
    device->setCompletionPolls(0);
    EXPECT_TRUE(Submit(*device, kTestUnitReady, directionNone, {}));
}

TEST(EmulatedDevice, CompletesOnceItsLatencyHasPassed)
{
    TestClock clock;
    TestClockScope scope(clock);
    auto device = ReadyDevice();
    device->setLatencyMicroseconds(2500);
    device->start(RequestOf(kTestUnitReady));
    DeviceOutcome outcome;
    EXPECT_FALSE(device->poll(outcome));
    clock.advanceMilliseconds(2);
    EXPECT_FALSE(device->poll(outcome));
    clock.advanceMilliseconds(1);
    EXPECT_TRUE(device->poll(outcome));
    EXPECT_EQ(outcome.completion, srbDone);
    // Counted from each request's own start.
    device->start(RequestOf(kTestUnitReady));
    clock.advanceMilliseconds(2);
    EXPECT_FALSE(device->poll(outcome));
    clock.advanceMilliseconds(1);
    EXPECT_TRUE(device->poll(outcome));
}

TEST(EmulatedDevice, FaultRulesPickTheirCommands)
{
    FaultRule byOpcode;
    byOpcode.opcode = 0x28;
    byOpcode.sense = sense::kUnrecoveredRead;
    FaultRule byRange;
    byRange.firstLba = 100;
    byRange.lastLba = 109;
    byRange.sense = sense::kWriteFault;
    byRange.times = 0;
    FaultRule byNumber;
    byNumber.kind = faultBusy;
    byNumber.nth = 3;

    struct Case {
        const char* name;
        FaultRule rule;
        std::vector<std::vector<uint8_t>> cdbs;
        std::vector<uint8_t> statuses;   // target status of each command
    };
    const Case cases[] = {
        {"by opcode, once", byOpcode, {Cdb10(0x2F, 0, 1), Cdb10(0x28, 0, 0), Cdb10(0x28, 0, 0)}, {0x00, 0x02, 0x00}},
        {"by lba range, every time", byRange,
         {Cdb10(0x2F, 90, 10), Cdb10(0x2F, 95, 6), Cdb10(0x2B, 109, 0), Cdb10(0x2F, 110, 5), Cdb10(0x2F, 105, 1)},
         {0x00, 0x02, 0x02, 0x00, 0x02}},
        {"the third command", byNumber, {kTestUnitReady, kTestUnitReady, kTestUnitReady, kTestUnitReady},
         {0x00, 0x00, 0x08, 0x00}},
    };
    for (const Case& c : cases) {
        auto device = ReadyDevice();
        device->faults().add(c.rule);
        for (size_t i = 0; i < c.cdbs.size(); ++i) {
            auto outcome = Submit(*device, c.cdbs[i]);
            ASSERT_TRUE(outcome) << c.name;
            EXPECT_EQ(outcome->targetStatus, c.statuses[i]) << c.name << ", command " << i + 1;
            if (outcome->targetStatus == targetCheckCondition) {
                EXPECT_EQ(outcome->sense[12], c.rule.sense.asc) << c.name;
                EXPECT_EQ(SenseUnitError(outcome->sense), c.rule.sense.unitError) << c.name;
            }
        }
    }
}

TEST(EmulatedDevice, DropOutTimesOutSelectionForAWhileThenComesBackFromPowerOn)
{
    TestClock clock;
    TestClockScope scope(clock);
    auto device = ReadyDevice();
    FaultRule drop;
    drop.kind = faultDropOut;
    drop.fromMilliseconds = ClockMonotonicMilliseconds() + 500;
    drop.dropMilliseconds = 10000;
    device->faults().add(drop);

    EXPECT_EQ(Submit(*device, kTestUnitReady)->hostStatus, hostOk);
    clock.advanceMilliseconds(500);
    auto gone = Submit(*device, kTestUnitReady);
    EXPECT_EQ(gone->completion, srbDoneWithError);
    EXPECT_EQ(gone->hostStatus, hostSelectionTimeout);
    clock.advanceMilliseconds(9999);
    EXPECT_EQ(Submit(*device, kTestUnitReady)->hostStatus, hostSelectionTimeout);
    clock.advanceMilliseconds(1);
    auto back = Submit(*device, kTestUnitReady);
    EXPECT_EQ(back->hostStatus, hostOk);
    EXPECT_EQ(back->targetStatus, targetCheckCondition);
    EXPECT_EQ(back->sense[12], 0x29);
}

TEST(EmulatedDevice, DataFaults)
{
    auto device = ReadyDevice();
    FaultRule shortRead;
    shortRead.kind = faultShortTransfer;
    shortRead.shortBytes = 100;
    shortRead.opcode = 0x28;
    device->faults().add(shortRead);
    std::vector<uint8_t> in(512, 0xEE);
    auto cut = Submit(*device, Cdb10(0x28, 1, 1), directionIn, in);
    EXPECT_EQ(cut->completion, srbDoneWithError);
    EXPECT_EQ(cut->hostStatus, hostDataOverUnderrun);
    EXPECT_EQ(cut->targetStatus, targetGood);
    EXPECT_EQ(in[99], 0x01);    // the pattern of LBA 1 up to the cut
    EXPECT_EQ(in[100], 0xEE);   // the rest as it was
    EXPECT_EQ(cut->residual, 412u);

    FaultRule shortWrite = shortRead;
    shortWrite.opcode = 0x2A;
    device->faults().add(shortWrite);
    std::vector<uint8_t> out(512, 0x55);
    EXPECT_EQ(Submit(*device, Cdb10(0x2A, 1, 1), directionOut, out)->residual, 512u);   // the block never came

    FaultRule corrupt;
    corrupt.kind = faultCorruptRead;
    device->faults().add(corrupt);
    std::vector<uint8_t> two(1024);
    auto bad = Submit(*device, Cdb10(0x28, 2, 2), directionIn, two);
    EXPECT_EQ(bad->completion, srbDone);
    EXPECT_EQ(bad->residual, 0u);
    EXPECT_EQ(two[0], 0xFF);      // 00h inverted
    EXPECT_EQ(two[3], 0x02);
    EXPECT_EQ(two[256], 0xFF);
    EXPECT_EQ(two[515], 0x03);
    EXPECT_EQ(two[768], 0xFF);
    EXPECT_EQ(two[769], 0x00);    // only every 256th byte

    FaultRule lost;
    lost.kind = faultLostWrite;
    device->faults().add(lost);
    std::vector<uint8_t> block(512, 0x44);
    EXPECT_EQ(Submit(*device, Cdb10(0x2A, 9, 1), directionOut, block)->completion, srbDone);
    std::vector<uint8_t> back(512);
    Submit(*device, Cdb10(0x28, 9, 1), directionIn, back);
    EXPECT_EQ(back[3], 0x09);     // still the pattern

    FaultRule hang;
    hang.kind = faultNoCompletion;
    device->faults().add(hang);
    EXPECT_FALSE(SubmitRequest(*device, RequestOf(kTestUnitReady), 100));
    device->abandon();
    EXPECT_TRUE(Submit(*device, kTestUnitReady));
}

} // namespace
