#include <string>
#include <vector>

#include "single/log_page.h"
#include "single/log_sense.h"
#include "tests/single/single_fixture.h"
#include "utility/data_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One parameter 0001h holding 00001234h.
const Bytes kWriteErrors{0x02, 0x00, 0x00, 0x08, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x12, 0x34};
const char* const kHeading = "Page 0x02    Parameter Code       Value";

struct LogSenseTest : SingleCommandTest {
    LogSenseRequest request{.target = kDriveId,
                            .pageControl = logCurrentCumulative,
                            .page = 2,
                            .length = 255,
                            .file = scratch.file("output.out")};
    LogSenseAnswer run() { return LogSenseRun(&handle, request); }
    std::string file() const { return scratch.read("output.out"); }
};

TEST_F(LogSenseTest, AStandardPageIsShownAndSavedDecoded)
{
    drive->disk().setLogPage(0x02, kWriteErrors);
    LogSenseAnswer answer = run();
    ASSERT_EQ(answer.result, rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x4D, 0, 0x42, 0, 0, 0, 0xFF, 0, 0xFF, 0}));
    EXPECT_EQ(answer.page, kWriteErrors);
    ASSERT_TRUE(answer.decoded);
    EXPECT_EQ(file(), std::string(kHeading) + "\r\n\r\n                  0001           00001234");

    LogPageDraw(LogPageLinesOf(answer.page), 0);
    EXPECT_EQ(cells(7, 15, 50), std::string(kHeading) + std::string(11, ' '));
    EXPECT_EQ(cells(9, 15, 50), "                  0001           00001234         ");
    EXPECT_EQ(cells(10, 15, 50), std::string(50, ' '));
    EXPECT_EQ(ConsoleCellAt(9, 15).background, 1);
    EXPECT_EQ(ConsoleCellAt(22, 64).background, 1);
    EXPECT_EQ(ConsoleCellAt(23, 15).background, 0);
}

TEST_F(LogSenseTest, ALongPageScrollsAndItsValueLessLastParameterIsShown)
{
    // The read error counters: seven counters and parameter 8000h without a value.
    request.page = 3;
    LogSenseAnswer answer = run();
    ASSERT_EQ(answer.result, rcOk);
    LogPageLines lines = LogPageLinesOf(answer.page);
    ASSERT_EQ(lines.lines.size(), 16u);
    EXPECT_EQ(lines.lines[10], "                  0005           0000009c41b30000");
    EXPECT_EQ(lines.lines[14], "                  8000           ");
    EXPECT_EQ(lines.lines[15], "");

    LogPageDraw(lines, 0);
    EXPECT_EQ(cells(21, 33, 4), "0006");
    LogPageDraw(lines, lines.lines.size() - kLogVisibleLines);
    EXPECT_EQ(cells(9, 33, 4), "0001");
    EXPECT_EQ(cells(21, 33, 4), "8000");
    EXPECT_EQ(cells(22, 15, 50), std::string(50, ' '));
    EXPECT_TRUE(file().ends_with("\r\n\r\n                  0006           00000001"
                                 "\r\n\r\n                  8000           "));
}

TEST_F(LogSenseTest, AVendorPageOrAnAnswerShorterThanAHeaderIsDumped)
{
    request.page = 0x30;
    request.length = 20;
    LogSenseAnswer answer = run();
    ASSERT_EQ(answer.result, rcOk);
    EXPECT_FALSE(answer.decoded);
    ASSERT_EQ(answer.page.size(), 20u);
    EXPECT_EQ(answer.page[4], 'A');
    EXPECT_EQ(file(), ZephalinDumpText(answer.page));

    // Three bytes of page 02h: only what came, as a dump.
    request.page = 2;
    request.length = 3;
    answer = run();
    ASSERT_EQ(answer.result, rcOk);
    EXPECT_FALSE(answer.decoded);
    EXPECT_EQ(answer.page, (Bytes{0x02, 0x00, 0x00}));
    EXPECT_EQ(file(), ZephalinDumpText(answer.page));
}

TEST_F(LogSenseTest, DefaultValuesAreAskedWithPageControl3)
{
    request.pageControl = logDefaultCumulative;
    request.page = 0x0D;
    LogSenseAnswer answer = run();
    ASSERT_EQ(answer.result, rcOk);
    EXPECT_EQ(last().cdb[2], 0xCD);
    EXPECT_EQ(LogPageLinesOf(answer.page).lines[0], "                  0000           0000");
}

TEST_F(LogSenseTest, AFailedCommandLeavesTheEarlierFileAsItWas)
{
    scratch.write("output.out", "earlier page");
    request.page = 0x05;   // not a page of the disk
    console.key('x');
    LogSenseAnswer answer = run();
    EXPECT_EQ(answer.result, rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on LogSense."));
    EXPECT_TRUE(answer.page.empty());
    EXPECT_EQ(file(), "earlier page");
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(LogSenseTest, PagesAndLengthsAbove255AreRefused)
{
    struct Case {
        uint32_t page;
        uint32_t length;
        const char* refusal;
    };
    const Case cases[] = {{255, 255, ""}, {256, 0, "Invalid page"}, {0, 256, "Invalid length"}};
    for (const Case& c : cases) {
        EXPECT_EQ(refusalOf<LogSenseRequest>(kLogSenseLimits, {.page = c.page, .length = c.length}), c.refusal);
    }
}

TEST(LogPageParameters, TheWalkEndsWithThePageOrWithTheBytesReceived)
{
    struct Case {
        const char* name;
        Bytes page;
        std::vector<std::pair<uint16_t, Bytes>> parameters;
    };
    const Case cases[] = {
        {"two parameters without values", {0x02, 0, 0, 8, 0, 1, 0, 0, 0, 2, 0, 0}, {{1, {}}, {2, {}}}},
        {"the page ends before the bytes", {0x02, 0, 0, 4, 0, 1, 0, 0, 0, 2, 0, 0}, {{1, {}}}},
        {"a value cut by the page length", {0x02, 0, 0, 6, 0, 1, 0, 4, 1, 2, 3, 4}, {{1, {1, 2}}}},
        {"a value cut by the bytes received", {0x02, 0, 0, 8, 0, 1, 0, 4, 1, 2}, {{1, {1, 2}}}},
        {"a parameter header cut short", {0x02, 0, 0, 8, 0, 1, 0, 0, 0, 2}, {{1, {}}}},
        {"only the page header", {0x02, 0, 0, 0}, {}},
        {"less than a header", {0x02, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<uint16_t, Bytes>> walked;
        for (const LogParameter& parameter : LogPageParameters(c.page)) {
            walked.emplace_back(parameter.code, Bytes(parameter.value.begin(), parameter.value.end()));
        }
        EXPECT_EQ(walked, c.parameters) << c.name;
    }
}

TEST(LogPageLines, AValueLongerThanEightBytesGoesOnOnFurtherLines)
{
    Bytes page{0x10, 0, 0, 14, 0x00, 0x01, 0, 10};
    for (uint8_t i = 0; i < 10; ++i) {
        page.push_back(i);
    }
    LogPageLines lines = LogPageLinesOf(page);
    EXPECT_EQ(lines.heading, "Page 0x10    Parameter Code       Value");
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"                  0001           0001020304050607",
                                                     "                                 0809", ""}));
    EXPECT_EQ(LogPageFileText(page), "Page 0x10    Parameter Code       Value\n\n"
                                     "                  0001           00010203040506070809");
}

} // namespace
