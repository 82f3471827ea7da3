#include <string>
#include <vector>

#include "platform/console.h"
#include "scsi/program_settings.h"
#include "single/log_select.h"
#include "tests/single/single_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct LogSelectTest : SingleCommandTest {
    LogSelectRequest request{.target = kDriveId,
                             .page = 2,
                             .pointer = 1,
                             .length = 4,
                             .source = logSelectZeros,
                             .file = scratch.file("input.in")};
    uint16_t run() { return LogSelectRun(&handle, request); }
};

TEST_F(LogSelectTest, OneParameterOfZerosWithItsHeaders)
{
    ASSERT_EQ(run(), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x4C, 0, 0x40, 0, 0, 0, 0, 0, 12, 0}));
    EXPECT_EQ(last().dataOut, (Bytes{0x02, 0x00, 0x00, 0x08, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00}));

    drive->recorder().clear();
    request.length = 252;
    request.pointer = 0x1203;   // only its low byte is the code
    request.pageControl = logDefaultCumulative;
    ASSERT_EQ(run(), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x4C, 0, 0xC0, 0, 0, 0, 0, 0x01, 0x04, 0}));
    Bytes list(260, 0);
    list[0] = 0x02;
    list[2] = 0x01;
    list[5] = 0x03;
    list[7] = 252;
    EXPECT_EQ(last().dataOut, list);
}

TEST_F(LogSelectTest, TheValueComesFromTheFileInItsType)
{
    struct Case {
        DataFileType type;
        std::string text;
        Bytes value;
    };
    const Case cases[] = {
        {dataFileBinary, std::string("\x0A\x0B", 2), {0x0A, 0x0B, 0, 0}},
        {dataFileBinary, "ABCDEF", {'A', 'B', 'C', 'D'}},
        {dataFileText, "1 a2\r\nFF", {0x01, 0xA2, 0xFF, 0x00}},
    };
    for (const Case& c : cases) {
        scratch.write("input.in", c.text);
        request.source = logSelectFile;
        request.fileType = c.type;
        ASSERT_EQ(run(), rcOk) << c.text;
        EXPECT_EQ(Bytes(last().dataOut.begin() + 8, last().dataOut.end()), c.value) << c.text;
    }

    std::filesystem::remove(scratch.file("input.in"));
    drive->recorder().clear();
    console.key('x');
    EXPECT_EQ(run(), rcDataFileError);
    EXPECT_TRUE(boxShown("Could not open input file"));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(LogSelectTest, AParameterResetSendsNoListAndReadsNoFile)
{
    request.source = logSelectFile;   // the file does not exist
    request.parameterReset = logSelectYes;
    request.savePage = logSelectYes;
    ASSERT_EQ(run(), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x4C, 0x03, 0x40, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(last().length, 0u);
    EXPECT_EQ(console.keysLeft(), 0u);
    // The drive reset its counters.
    Bytes page(16);
    ScsiStatus status;
    ASSERT_EQ(ScsiLogSense(status, &handle, kDriveId, 1, 0x0D, 0, 16, page, 0), rcOk);
    EXPECT_EQ(page, (Bytes{0x0D, 0, 0, 12, 0, 0, 2, 2, 0, 0, 0, 1, 2, 2, 0, 0}));
}

TEST_F(LogSelectTest, DebugModePrintsTheListSeventeenBytesOnItsFirstLine)
{
    Settings().debugMode = 1;
    request.length = 20;
    ConsoleTranscriptClear();
    console.key('x').key('y');   // the list, then the CDB
    ASSERT_EQ(run(), rcOk);
    EXPECT_EQ(ConsoleTranscript(), "\n02 00 00 18 00 01 00 14 00 00 00 00 00 00 00 00 00 \n"
                                   "00 00 00 00 00 00 00 00 00 00 00 "
                                   "\n4C 00 40 00 00 00 00 00 1C 00 \n");
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(LogSelectTest, ARefusedListIsReportedUnderItsName)
{
    request.page = 0x05;   // a page the drive has not
    console.key('x');
    EXPECT_EQ(run(), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Log Select."));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
