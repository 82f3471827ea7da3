#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "report/result_report.h"
#include "logdump/drive_identify.h"
#include "shell/bus_scan.h"
#include "platform/aspi/busfile/bus_file.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/builders_start.h"
#include "scsi/host_adapter.h"
#include "scsi/program_settings.h"
#include "shell/bus_open.h"
#include "tests/iscsi/tgtd_target.h"

namespace {

// The whole road of a command: builder, ScsiExecute, request block, bus
// manager, iSCSI device, tgtd. The bus comes from a bus description file
// naming the two LUNs of the fixture's tgtd at IDs 0 and 3.
class TgtdBus : public ::testing::Test {
protected:
    std::unique_ptr<BusManager> manager;
    AdapterHandle adapter;
    ScsiStatus status;

    void SetUp() override
    {
        const TgtdTarget& tgtd = SharedTgtd();
        TGTD_OR_SKIP(tgtd);
        std::string text = "adapter 0\ntarget 0 iscsi " + tgtd.lunUrl(1) + "\ntarget 3 iscsi " + tgtd.lunUrl(2) + "\n";
        BusDescription bus;
        std::string message;
        ASSERT_TRUE(ParseBusDescription("tgtd.bus", text, {}, bus, message)) << message;
        manager = BusOpenDescription("tgtd.bus", bus, message);
        ASSERT_NE(manager, nullptr) << message;
        adapter.manager = manager.get();
        Settings() = ProgramSettings{};
        // The unit attentions of the new sessions.
        for (uint8_t target : {0, 3}) {
            for (int i = 0; i < 3 && ScsiTestUnitReady(status, &adapter, target) != rcOk; ++i) {
            }
        }
    }
};

TEST_F(TgtdBus, ScanFindsTheLunsAtTheirIds)
{
    EXPECT_EQ(ScsiHostAdapterId(&adapter), 7);
    for (uint8_t target = 0; target < 7; ++target) {
        std::array<uint8_t, 36> inquiry{};
        uint16_t result = ScsiInquiry(status, &adapter, target, 0, 0, 36, inquiry);
        bool present = target == 0 || target == 3;
        EXPECT_EQ(result, present ? rcOk : rcCommandError) << int(target);
        if (present) {
            EXPECT_EQ(std::string(inquiry.begin() + 8, inquiry.begin() + 32), "IET     VIRTUAL-DISK    ");
        } else {
            EXPECT_EQ(status.completion, srbDoneWithError);
            EXPECT_EQ(status.hostStatus, hostSelectionTimeout);
        }
    }
}

TEST_F(TgtdBus, BusScanFillsTheTargetTable)
{
    Settings().targetCount = 8;
    TargetTable table;
    TargetTableScan(&adapter, table);
    for (uint8_t id = 0; id < 8; ++id) {
        const char* expected = id == 0 || id == 3 ? kFamilyUnknown : id == 7 ? kFamilyHost : kFamilyNoConnection;
        EXPECT_STREQ(table[id].familyName, expected) << int(id);
    }
}

TEST_F(TgtdBus, UnitCommandsCapacityAndARoundTrip)
{
    EXPECT_EQ(ScsiTestUnitReady(status, &adapter, 3), rcOk);
    std::array<uint8_t, 8> capacity{};
    ASSERT_EQ(ScsiReadCapacity(status, &adapter, 3, 0, 0, capacity), rcOk);
    uint32_t last = std::stoul(SharedTgtd().values.at("megabytes")) * 2048 - 1;
    EXPECT_EQ(capacity, (std::array<uint8_t, 8>{uint8_t(last >> 24), uint8_t(last >> 16), uint8_t(last >> 8),
                                                 uint8_t(last), 0, 0, 2, 0}));
    std::vector<uint8_t> written(4 * 512);
    for (size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<uint8_t>(i ^ (i >> 8) ^ 0x5A);
    }
    ASSERT_EQ(ScsiWrite10(status, &adapter, 3, 0, 0, 0x2000, 4, written, 512), rcOk);
    std::vector<uint8_t> read(written.size());
    ASSERT_EQ(ScsiRead10(status, &adapter, 3, 0x2000, 4, read, 512), rcOk);
    EXPECT_EQ(read, written);
    EXPECT_EQ(ScsiStartStopUnit(status, &adapter, 3, 0, 1), rcOk);
}

// A read in flight on each LUN at once: each session answers its own,
// with its own LUN's data.
TEST_F(TgtdBus, CommandsInFlightOnBothLunsCompleteWithTheirOwnData)
{
    std::vector<uint8_t> zero(8 * 512, 0x00);
    std::vector<uint8_t> three(8 * 512, 0x33);
    ASSERT_EQ(ScsiWrite10(status, &adapter, 0, 0, 0, 0x3000, 8, zero, 512), rcOk);
    ASSERT_EQ(ScsiWrite10(status, &adapter, 3, 0, 0, 0x3000, 8, three, 512), rcOk);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> fromZero(zero.size(), 0xEE);
        std::vector<uint8_t> fromThree(three.size(), 0xEE);
        ScsiCommand commandZero;
        ScsiCommand commandThree;
        ScsiStatus statusZero;
        ScsiStatus statusThree;
        ASSERT_EQ(ScsiRead10Start(commandZero, statusZero, &adapter, 0, 0x3000, 8, fromZero, 512), rcPending);
        ASSERT_EQ(ScsiRead10Start(commandThree, statusThree, &adapter, 3, 0x3000, 8, fromThree, 512), rcPending);
        EXPECT_EQ(manager->inFlight(), 2u);
        while (ScsiCommandComplete(commandZero, statusZero) == rcPending ||
               ScsiCommandComplete(commandThree, statusThree) == rcPending) {
            ScsiCommandsPoll(&adapter);
        }
        ASSERT_EQ(ScsiCommandComplete(commandZero, statusZero), rcOk);
        ASSERT_EQ(ScsiCommandComplete(commandThree, statusThree), rcOk);
        ASSERT_EQ(fromZero, zero);
        ASSERT_EQ(fromThree, three);
    }
}

TEST_F(TgtdBus, ReadDefectDataIsReportedInTheCheckConditionBox)
{
    std::array<uint8_t, 4> list{};
    ASSERT_EQ(ScsiReadDefectData10(status, &adapter, 0, 4, 1, 1, 4, list), rcCommandError);
    EXPECT_EQ(status.completion, srbDoneWithError);
    EXPECT_EQ(status.targetStatus, targetCheckCondition);

    HeadlessConsole console;
    HeadlessConsoleScope scope(console);
    console.type("k");
    ScsiErrorReport(status, "ReadDefectData");
    const std::string title = "Check condition received on ReadDefectData.";
    int column = (80 - static_cast<int>(title.size())) / 2;
    EXPECT_EQ(ConsoleRowText(17).substr(static_cast<size_t>(column - 1), title.size()), title);
    // tgtd's fixed sense: illegal request 5, invalid command operation code 20h/00h.
    EXPECT_EQ(ConsoleRowText(19).substr(5, 48), "70 00 05 00 00 00 00 0a 00 00 00 00 20 00 00 00 ");
    EXPECT_EQ(ConsoleRowText(20).substr(5, 48), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
}

TEST_F(TgtdBus, ResetDeviceAbsorbsTheUnitAttention)
{
    EXPECT_EQ(ScsiResetDevice(status, &adapter, 0), rcOk);
    // The Test Unit Ready inside the reset took the unit attention.
    EXPECT_EQ(ScsiTestUnitReady(status, &adapter, 0), rcOk);
}

// Mode Sense (6) of page 08h with page control pc: the page's bytes (the
// block descriptor skipped). tgtd answers fewer bytes than asked, which
// the transport reports as an underrun.
std::vector<uint8_t> cachingPage(ScsiStatus& status, AdapterHandle& adapter, uint8_t pc)
{
    std::array<uint8_t, 255> answer{};
    static_cast<void>(ScsiModeSense6(status, &adapter, 3, pc, 0x08, 255, answer));
    EXPECT_EQ(status.hostStatus, hostDataOverUnderrun);
    size_t at = 4u + answer[3];
    return std::vector<uint8_t>(answer.begin() + static_cast<long>(at),
                                answer.begin() + static_cast<long>(at + 2 + answer[at + 1]));
}

TEST_F(TgtdBus, ModeSenseAndSelectOfTheCachingPage)
{
    std::vector<uint8_t> changeable = cachingPage(status, adapter, 1);
    ASSERT_GE(changeable.size(), 3u);
    EXPECT_EQ(changeable[0] & 0x3F, 0x08);
    EXPECT_NE(changeable[2] & 0x04, 0) << "WCE is changeable";
    std::vector<uint8_t> current = cachingPage(status, adapter, 0);
    std::vector<uint8_t> list(4);
    list.insert(list.end(), current.begin(), current.end());
    list[4] &= 0x3F;
    list[6] ^= 0x04;
    ASSERT_EQ(ScsiModeSelect6(status, &adapter, 3, 0, static_cast<uint8_t>(list.size()), list), rcOk);
    EXPECT_EQ(cachingPage(status, adapter, 0)[2] & 0x04, list[6] & 0x04);
    list[6] ^= 0x04;
    EXPECT_EQ(ScsiModeSelect6(status, &adapter, 3, 0, static_cast<uint8_t>(list.size()), list), rcOk);
    EXPECT_EQ(cachingPage(status, adapter, 0), current);
}

} // namespace
