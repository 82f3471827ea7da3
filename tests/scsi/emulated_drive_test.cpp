#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "emulator/emulated_device.h"
#include "emulator/sense_data.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint8_t kDisk = 3;

// The builders against an emulated disk on the bus manager.
struct EmulatedDriveTest : ::testing::Test {
    BusManager bus;
    EmulatedDevice* disk = nullptr;
    AdapterHandle handle{&bus, nullptr};
    ScsiStatus status;
    TestClock clock;
    TestClockScope clockScope{clock};

    EmulatedDriveTest()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        DiskConfig config;
        config.blockCount = 4096;
        auto device = MakeEmulatedDisk(config);
        disk = device.get();
        bus.attach(0, kDisk, std::move(device));
    }
    ~EmulatedDriveTest() override { Settings() = ProgramSettings{}; }
};

TEST_F(EmulatedDriveTest, UnitAttentionAfterPowerOnThenReady)
{
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDisk), rcCommandError);
    EXPECT_EQ(status.completion, srbDoneWithError);
    EXPECT_EQ(status.targetStatus, targetCheckCondition);
    EXPECT_EQ(status.sense[2] & 0x0F, keyUnitAttention);
    EXPECT_EQ(status.sense[12], 0x29);
    EXPECT_EQ(status.sense[20], 0x01);
    EXPECT_EQ(status.sense[21], 0x41);

    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDisk), rcOk);
    EXPECT_EQ(status.completion, srbDone);
    EXPECT_EQ(status.sense, (std::array<uint8_t, 32>{}));
}

TEST_F(EmulatedDriveTest, InquiryForMoreThanTheDriveHasIsAnAcceptedUnderrun)
{
    std::vector<uint8_t> data(255, 0xEE);
    EXPECT_EQ(ScsiInquiry(status, &handle, kDisk, 0, 0, 255, data), rcOk);
    EXPECT_EQ(status.completion, srbDoneWithError);
    EXPECT_EQ(status.hostStatus, hostDataOverUnderrun);
    EXPECT_EQ(status.targetStatus, targetGood);
    EXPECT_EQ(std::string(data.begin() + 8, data.begin() + 15), "ZEPHEMU");
}

TEST_F(EmulatedDriveTest, WrittenBlocksReadBackAndCapacityIsReported)
{
    static_cast<void>(ScsiTestUnitReady(status, &handle, kDisk));
    std::vector<uint8_t> out(1024);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<uint8_t>(i * 7);
    }
    ASSERT_EQ(ScsiWrite10(status, &handle, kDisk, 0, 1, 100, 2, out, 512), rcOk);
    std::vector<uint8_t> in(1024);
    ASSERT_EQ(ScsiRead10(status, &handle, kDisk, 100, 2, in, 512), rcOk);
    EXPECT_EQ(in, out);

    std::vector<uint8_t> capacity(8);
    ASSERT_EQ(ScsiReadCapacity(status, &handle, kDisk, 0, 0, capacity), rcOk);
    EXPECT_EQ(capacity, (std::vector<uint8_t>{0x00, 0x00, 0x0F, 0xFF, 0x00, 0x00, 0x02, 0x00}));
}

TEST_F(EmulatedDriveTest, ADriveThatNeverAnswersEndsAsAborted)
{
    disk->setCompletionPolls(EmulatedDevice::kNever);
    bus.setTimeouts(BusTimeouts{500, 5000});
    clock.setAutoAdvance(1);
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDisk), rcCommandError);
    EXPECT_EQ(status.completion, srbAborted);
}

} // namespace
