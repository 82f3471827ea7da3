#include <string>
#include <vector>

#include "single/log_sense_form.h"
#include "tests/single/single_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const kPrompt = "Press a key to continue.";
const char* const kScrollPrompt = "Scroll using Up, Down, PgUp, PgDn.  Press F3 to exit.";

// The form on drive 2 with page control "Current Cumulative" and the page typed.
struct LogSenseFormTest : SingleCommandTest {
    uint16_t run(const std::string& page, const std::string& after)
    {
        keysscript(console, "<CtrlBS>2<Tab> <Tab><CtrlBS>" + page + "<F2>" + after);
        uint16_t result = LogSenseScreen(&handle, store);
        EXPECT_EQ(console.keysLeft(), 0u);
        return result;
    }
    std::string file() const { return scratch.read("output.out"); }
};

TEST_F(LogSenseFormTest, TheWriteErrorPageIsShownDecodedAndSaved)
{
    drive->disk().setLogPage(0x02, {0x02, 0x00, 0x00, 0x08, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x12, 0x34});
    ASSERT_EQ(run("2", "x"), rcOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x4D, 0, 0x42, 0, 0, 0, 0xFF, 0, 0xFF, 0}}));
    EXPECT_EQ(cells(7, 15, 50), "Page 0x02    Parameter Code       Value           ");
    EXPECT_EQ(cells(9, 15, 50), "                  0001           00001234         ");
    EXPECT_EQ(ConsoleCellAt(9, 48), (ConsoleCell{'0', 7, 1}));
    for (int row : {8, 10, 11, 13, 15, 17, 19, 22}) {
        EXPECT_EQ(cells(row, 15, 50), std::string(50, ' ')) << row;
    }
    EXPECT_EQ(cells(24, 28, 24), kPrompt);
    EXPECT_EQ(file(), "Page 0x02    Parameter Code       Value\r\n\r\n                  0001           00001234");
    EXPECT_EQ(stored("LogSensePage"), 2u);
    EXPECT_EQ(stored("LogSensePageControl"), 0u);
}

TEST_F(LogSenseFormTest, APageLongerThanItsAreaScrollsUntilF3)
{
    // The read error counters: 16 lines, the last parameter (8000h) below the area.
    ASSERT_EQ(run("3", "<PgDn>x<F3>"), rcOk);
    EXPECT_TRUE(wasShown(21, "0006"));
    EXPECT_TRUE(wasShown(24, kScrollPrompt));
    EXPECT_EQ(cells(9, 33, 4), "0001");
    EXPECT_EQ(cells(21, 33, 4), "8000");
    EXPECT_EQ(cells(22, 15, 50), std::string(50, ' '));
    EXPECT_EQ(cells(24, 13, 53), kScrollPrompt);
    EXPECT_TRUE(file().ends_with("0006           00000001\r\n\r\n                  8000           "));
}

TEST_F(LogSenseFormTest, AVendorPageIsShownAsADumpOfTheBytesReceived)
{
    ASSERT_EQ(run("0x30", "x"), rcOk);
    EXPECT_EQ(cells(7, 6, 48), "30 00 00 28 41 42 43 44 45 46 47 48 49 4a 4b 4c ");
    EXPECT_EQ(cells(7, 58, 16), std::string("0\0\0(ABCDEFGHIJKL", 16));
    // 44 bytes: the third row ends after the 40th letter, N.
    EXPECT_EQ(cells(9, 6, 48), "43 44 45 46 47 48 49 4a 4b 4c 4d 4e " + std::string(12, ' '));
    EXPECT_EQ(ConsoleCellAt(9, 6).background, 1);
    for (int row : {10, 17}) {
        EXPECT_EQ(cells(row, 1, 80), std::string(80, ' ')) << row;
    }
    EXPECT_EQ(cells(24, 28, 24), kPrompt);
    EXPECT_TRUE(file().starts_with("***** "));
}

TEST_F(LogSenseFormTest, AFailedReadShowsNoPageAndLeavesTheEarlierFile)
{
    scratch.write("output.out", "earlier page");
    ASSERT_EQ(run("5", "x"), rcCommandError);   // a page the disk has not
    EXPECT_TRUE(boxShown("Check condition received on LogSense."));
    EXPECT_FALSE(wasShown(7, "Page 0x"));
    EXPECT_EQ(file(), "earlier page");
}

TEST_F(LogSenseFormTest, APageThatCannotBeSavedIsShownAllTheSame)
{
    // The temperature page into a folder that is not there.
    keysscript(console, "<CtrlBS>2<Tab> <Tab><CtrlBS>13<Tab><Tab><Tab><CtrlBS>none/page.out<F2>xx");
    EXPECT_EQ(LogSenseScreen(&handle, store), rcDataFileError);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(boxShown("Could not open output file"));
    EXPECT_TRUE(wasShown(18, "none/page.out"));
    EXPECT_EQ(cells(9, 33, 19), "0000           0026");
    EXPECT_EQ(cells(24, 28, 24), kPrompt);
}

TEST_F(LogSenseFormTest, APageAbove255IsRefusedAndNothingIsSent)
{
    ASSERT_EQ(run("256", "x<F3>"), rcLeft);
    EXPECT_TRUE(boxShown("Invalid page"));
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(stored("LogSensePage"), 256u);
}

} // namespace
