#include "report/result_report.h"
#include "tests/forms/forms_fixture.h"

namespace {

struct ResultReport : FormsTest {
    explicit ResultReport(int videoMode = kVideoModeColour) : FormsTest(videoMode) {}
    static ScsiStatus failed(uint16_t completion, uint16_t targetStatus)
    {
        ScsiStatus status;
        status.completion = completion;
        status.targetStatus = targetStatus;
        status.sense[0] = 0x70;
        status.sense[2] = 0x05;
        status.sense[12] = 0x24;
        return status;
    }
};

TEST_F(ResultReport, CheckConditionShowsTheSenseBytes)
{
    console.type("k");
    EXPECT_EQ(ScsiErrorReport(failed(0x04, 0x02), "Inquiry"), 'k');
    EXPECT_EQ(cells(17, 22, 36), "Check condition received on Inquiry.");
    EXPECT_EQ(ConsoleCellAt(17, 22), (ConsoleCell{'C', 7, 4}));
    EXPECT_EQ(cells(19, 6, 48), "70 00 05 00 00 00 00 00 00 00 00 00 24 00 00 00 ");
    EXPECT_EQ(cells(20, 6, 48), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
    // The additional sense length (byte 7) is 0: the key is all the sense names.
    EXPECT_EQ(cells(21, 5, 70), std::string(27, ' ') + "ILLEGAL REQUEST" + std::string(28, ' '));
}

TEST_F(ResultReport, OtherFailuresAreBusOrControllerErrorsWithoutSense)
{
    struct Case {
        uint16_t completion, targetStatus;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {0x04, 0x08, "TestUnitReady", "SCSI BUS/Controller Error during TestUnitReady."},
        {0x82, 0x02, "Inquiry", "SCSI BUS/Controller Error during Inquiry."},
    };
    for (const Case& c : cases) {
        console.type("k");
        ScsiErrorReport(failed(c.completion, c.targetStatus), c.name);
        std::string line = c.line;
        EXPECT_EQ(cells(17, (80 - static_cast<int>(line.size())) / 2, static_cast<int>(line.size())), line);
        EXPECT_EQ(ConsoleCellAt(19, 6), (ConsoleCell{' ', 7, 4})) << c.name;
    }
}

TEST_F(ResultReport, StatusFirstReporting)
{
    console.type("k");
    EXPECT_EQ(ScsiStatusFirstReport(failed(0x04, 0x02), "ReadCapacity"), rcCommandError);
    EXPECT_EQ(cells(17, 19, 41), "Check condition received on ReadCapacity.");
    console.type("k");
    EXPECT_EQ(ScsiStatusFirstReport(failed(0x04, 0x08), "ReadCapacity"), rcFailed);
    EXPECT_EQ(cells(17, 26, 28), "SCSI Bus or Controller Error");
    EXPECT_EQ(ConsoleCellAt(19, 6), (ConsoleCell{' ', 7, 4}));
}

TEST_F(ResultReport, FixedMessages)
{
    console.type("kk");
    EXPECT_EQ(OutOfMemoryReport(), rcNoMemory);
    EXPECT_EQ(cells(17, 33, 14), "Out of memory.");
    EXPECT_EQ(InternalErrorReport(), rcFailed);
    EXPECT_EQ(cells(17, 28, 23), "Internal Program Error.");
    EXPECT_EQ(ConsoleCellAt(17, 28), (ConsoleCell{'I', 7, 4}));
}

TEST_F(ResultReport, SuccessBarOnRow21)
{
    StatusMessageShow("Update Successful");
    EXPECT_EQ(cells(21, 31, 17), "Update Successful");
    EXPECT_EQ(ConsoleCellAt(21, 31), (ConsoleCell{'U', 7, 2}));
    EXPECT_EQ(ConsoleCellAt(21, 5), (ConsoleCell{' ', 7, 2}));
    EXPECT_EQ(ConsoleCellAt(21, 74), (ConsoleCell{' ', 7, 2}));
    EXPECT_EQ(ConsoleCellAt(21, 75), (ConsoleCell{' ', 7, 0}));
    ConsoleSetBackground(0);
    ConsoleClear();
    StatusMessageShow("");
    EXPECT_EQ(ConsoleCellAt(21, 40), (ConsoleCell{' ', 7, 2}));
    EXPECT_EQ(ConsoleCellAt(21, 4), (ConsoleCell{' ', 7, 0}));
}

struct ResultReportMonochrome : ResultReport {
    ResultReportMonochrome() : ResultReport(kVideoModeMonochrome) {}
};

TEST_F(ResultReportMonochrome, BarIsBlackOnBlue)
{
    StatusMessageShow("Update Successful");
    EXPECT_EQ(ConsoleCellAt(21, 31), (ConsoleCell{'U', 0, 1}));
}

} // namespace
