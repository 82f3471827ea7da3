#include <string>
#include <vector>

#include "forms/display.h"
#include "platform/console.h"
#include "single/no_data_commands.h"
#include "tests/single/single_fixture.h"

namespace {

using Cdb = std::vector<uint8_t>;

struct NoDataCommandsTest : SingleCommandTest {
    // What the form shows on the rows a run clears.
    void drawForm()
    {
        for (int row : {8, 11, 13, 15, 19, 24}) {
            ConsoleMoveTo(row, 30);
            textwrite("label", 5);
        }
    }
    uint16_t run(NoDataCommand command, const NoDataRequest& request, uint8_t target = kDriveId)
    {
        return NoDataRun(&handle, target, NoDataRowOf(command), request);
    }
};

TEST_F(NoDataCommandsTest, EachCommandSendsTheCdbOfTheTypedValues)
{
    struct Case {
        const char* name;
        NoDataCommand command;
        NoDataRequest request;
        Cdb cdb;
        bool fieldRowsBlanked;
    };
    const Case cases[] = {
        {"Pre-Fetch immediate", noDataPreFetch, {immedYes, 10, 0x1234}, {0x34, 0x02, 0, 0, 0x12, 0x34, 0, 0, 10, 0}, true},
        {"Pre-Fetch", noDataPreFetch, {immedNo, 255, 0x00010000}, {0x34, 0, 0, 0x01, 0, 0, 0, 0, 0xFF, 0}, true},
        {"Rezero Unit", noDataRezeroUnit, {}, {0x01, 0, 0, 0, 0, 0}, false},
        {"Seek", noDataSeek, {.lba = 0x03E7}, {0x2B, 0, 0, 0, 0x03, 0xE7, 0, 0, 0, 0}, false},
        {"Reserve", noDataReserve, {}, {0x56, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"Release", noDataRelease, {}, {0x57, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"Synchronize Cache immediate", noDataSynchronizeCache, {immedYes, 0, 0}, {0x35, 0x02, 0, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"Synchronize Cache", noDataSynchronizeCache, {immedNo, 8, 16}, {0x35, 0, 0, 0, 0, 16, 0, 0, 8, 0}, true},
        {"Verify", noDataVerify, {.length = 255, .lba = 7}, {0x2F, 0, 0, 0, 0, 7, 0, 0, 0xFF, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive->recorder().clear();
        drawForm();
        ASSERT_EQ(run(c.command, c.request), rcOk);
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(last().cdb, c.cdb);
        EXPECT_EQ(last().direction, directionNone);
        EXPECT_EQ(cells(19, 30, 5), "     ");
        EXPECT_EQ(cells(24, 30, 5), "     ");
        for (int row : {8, 11, 13, 15}) {
            EXPECT_EQ(cells(row, 30, 5), c.fieldRowsBlanked ? "     " : "label") << row;
        }
    }
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(NoDataCommandsTest, ResetDeviceResetsTheTargetThenTakesItsUnitAttention)
{
    ASSERT_EQ(run(noDataResetDevice, {}), rcOk);
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].kind, deviceReset);
    EXPECT_EQ(requests()[1].cdb, (Cdb{0x00, 0, 0, 0, 0, 0}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(NoDataCommandsTest, LengthsAbove255AreRefusedWhereTheFormHasALength)
{
    struct Case {
        NoDataCommand command;
        uint32_t length;
        const char* refusal;
    };
    const Case cases[] = {
        {noDataVerify, 255, ""},
        {noDataVerify, 256, "Invalid length"},
        {noDataPreFetch, 256, "Invalid length"},
        {noDataSynchronizeCache, 0xFFFFFFFF, "Invalid length"},
        {noDataSeek, 256, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusalOf(NoDataRowOf(c.command).limits, NoDataRequest{.length = c.length}), c.refusal)
            << c.command << " " << c.length;
    }

    console.key('x');
    EXPECT_FALSE(ValuesAccepted(NoDataRowOf(noDataVerify).limits, NoDataRequest{.length = 256}));
    EXPECT_TRUE(boxShown("Invalid length"));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(NoDataCommandsTest, FailuresAreReportedUnderTheCommandsName)
{
    checkcondition(0x35, 1, sense::kLbaOutOfRange);
    console.key('x');
    EXPECT_EQ(run(noDataSynchronizeCache, {immedNo, 1, 0}), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Synchronize Cache."));

    // Another initiator holds the unit: reservation conflict is no check condition.
    drive->disk().reserveForOtherInitiator();
    console.key('x');
    EXPECT_EQ(run(noDataReserve, {}), rcFailed);
    EXPECT_TRUE(boxShown("SCSI Bus or Controller Error"));

    console.key('x');
    EXPECT_EQ(run(noDataRezeroUnit, {}, 5), rcFailed);   // nothing at ID 5
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
