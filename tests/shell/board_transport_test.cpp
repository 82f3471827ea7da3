#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "emulator/emulated_device.h"
#include "emulator/quillet_board.h"
#include "emulator/vesko_board.h"
#include "report/result_report.h"
#include "forms/screen.h"
#include "platform/keys.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/quillet_controller.h"
#include "scsi/vesko_adapter.h"
#include "tests/support/board_fixture.h"

namespace {

constexpr uint8_t kDrive = 3;

// The command builders over either board, with an emulated disk at ID 3.
struct BoardTransportTest : ::testing::TestWithParam<AdapterType>, BoardBench {
    EmulatedDevice* disk = nullptr;
    std::unique_ptr<VeskoAdapterRecord> vesko;
    std::unique_ptr<QuilletRecord> quillet;
    AdapterHandle handle;

    BoardTransportTest() : BoardBench(GetParam()) {}

    void SetUp() override
    {
        screenstartup("");
        auto device = MakeEmulatedDisk(DiskConfig{});
        disk = device.get();
        disk->recorder().setRecording(true);
        if (GetParam() == adapterVesko) {
            machine.plug(1, std::make_unique<VeskoBoard>(1)).drives().attach(kDrive, std::move(device));
            vesko = VeskoOpen();
            ASSERT_NE(vesko, nullptr);
            handle.vesko = vesko.get();
        } else {
            machine.plug(1, std::make_unique<QuilletBoard>(1)).drives().attach(kDrive, std::move(device));
            ASSERT_EQ(QuilletOpen(0, quillet), quilletOpened);
            handle.quillet = quillet.get();
        }
    }
    void TearDown() override
    {
        EXPECT_EQ(machine.faultsText(), "");
        screenshutdown();
    }
};

TEST_P(BoardTransportTest, TheUnitAttentionOfPowerOnIsReportedWithItsSense)
{
    console.key(keyEnter);
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDrive), rcCommandError);
    EXPECT_EQ(status.completion, 0x04);
    EXPECT_EQ(status.targetStatus, 0x02);
    ScsiErrorReport(status, "TestUnitReady");
    EXPECT_EQ(ConsoleRowText(17).substr(18, 42), "Check condition received on TestUnitReady.");
    EXPECT_EQ(ConsoleRowText(19).substr(5, 48), "70 00 06 00 00 00 00 18 00 00 00 00 29 00 00 00 ");
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDrive), rcOk);
}

TEST_P(BoardTransportTest, AnInquiryShorterThanAskedForIsAccepted)
{
    ASSERT_EQ(ScsiTestUnitReady(status, &handle, kDrive), rcCommandError);   // the unit attention of power-on
    std::vector<uint8_t> data(255, 0xEE);
    EXPECT_EQ(ScsiInquiry(status, &handle, kDrive, 0, 0, 255, data), rcOk);
    EXPECT_EQ(std::string(data.begin() + 8, data.begin() + 29), "ZEPHEMU EMULATED DISK");
    const std::vector<uint8_t> cdb = {0x12, 0, 0, 0, 0xFF, 0};
    EXPECT_EQ(disk->recorder().requests().back().cdb, cdb);
}

TEST_P(BoardTransportTest, WrittenBlocksReadBackTheSame)
{
    ASSERT_EQ(ScsiTestUnitReady(status, &handle, kDrive), rcCommandError);   // the unit attention of power-on
    std::vector<uint8_t> written(8 * 512);
    for (size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    ASSERT_EQ(ScsiWrite10(status, &handle, kDrive, 0, 0, 0x1234, 8, written, 512), rcOk);
    std::vector<uint8_t> read(8 * 512);
    ASSERT_EQ(ScsiRead10(status, &handle, kDrive, 0x1234, 8, read, 512), rcOk);
    EXPECT_EQ(read, written);
    const std::vector<uint8_t> cdb = {0x28, 0, 0, 0, 0x12, 0x34, 0, 0, 8, 0};
    EXPECT_EQ(disk->recorder().requests().back().cdb, cdb);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardTransportTest, ::testing::Values(adapterVesko, adapterQuillet),
                         [](const ::testing::TestParamInfo<AdapterType>& info) {
                             return info.param == adapterVesko ? std::string("Vesko") : std::string("Quillet");
                         });

} // namespace
