#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "logdump/dump_sections.h"
#include "logdump/log_banner.h"
#include "logdump/log_layout.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "tests/logdump/memory_area.h"
#include "tests/logdump/string_writer.h"

namespace {

// A class 10 drive (18 heads, blocks of 746 bytes, entries of 46 and 94
// bytes): reference blocks 5 and 6, history t in blocks 10 + 4t and the one
// after it (1492 bytes: 32 slots of 46, 15 of 94).
struct HistoryRun {
    HistoryRun()
    {
        entry.driveClass = 10;
        LogLayoutFill(entry);
        area = std::make_unique<MemoryArea>(entry.layout.blockSize);
        WriteLe16(&buffers.directory[0][0x26], 5);
        WriteLe16(&buffers.directory[0][0x3A], 6);
        for (int t = 0; t < 5; ++t) {
            area->setWord(base() + 5, 0xE5 + 2 * t, static_cast<uint16_t>(100 + t));
            area->setWord(base() + 5, 0xEF + 2 * t, static_cast<uint16_t>(-20 - t));
        }
        for (int head = 0; head < 18; ++head)
            for (int view = 0; view < 7; ++view)
                area->setWord(base() + 6, 2 + 14 * head + 2 * view, static_cast<uint16_t>(1000 * view + head));
    }
    uint32_t base() const { return entry.layout.baseAddress; }
    uint16_t first(int t) const { return static_cast<uint16_t>(10 + 4 * t); }
    // Entries 0 to count - 1 in slots from offset 0; the write point after them.
    void history(int t, int count, uint32_t writePoint)
    {
        uint16_t length = t < 5 ? 46 : 94;
        for (int n = 0; n < count; ++n) {
            std::vector<uint8_t> bytes(length, 0);
            for (int head = 0; head < 20; ++head) {
                if (t < 5) {
                    WriteLe16(&bytes[2 + 2 * head], static_cast<uint16_t>(100 * n + head));
                } else {
                    WriteLe16(&bytes[2 + 4 * head], static_cast<uint16_t>(10 * head + n));
                    WriteLe16(&bytes[4 + 4 * head], static_cast<uint16_t>(-(10 * head + n)));
                }
            }
            if (t == 5) {
                WriteLe32(&bytes[82], 70000 + n);
                WriteLe32(&bytes[86], static_cast<uint32_t>(-5 - n));
            }
            WriteLe32(&bytes[length - 4], static_cast<uint32_t>(20 * (n + 1)));
            area->writeBytes(base() + first(t), uint64_t{length} * n, bytes);
        }
        pointers(t, first(t), static_cast<uint16_t>(first(t) + 1), static_cast<uint16_t>(first(t) + writePoint / 746),
                 static_cast<uint16_t>(writePoint % 746));
    }
    void pointers(int t, uint16_t firstBlock, uint16_t last, uint16_t write, uint16_t fill)
    {
        WriteLe16(&buffers.directory[2][0xA0 + 2 * t], firstBlock);
        WriteLe16(&buffers.directory[2][0xB8 + 2 * t], last);
        WriteLe16(&buffers.directory[2][0x88 + 2 * t], write);
        WriteLe16(&buffers.directory[2][0xD0 + 2 * t], fill);
    }
    uint16_t run()
    {
        LogWalk walk{entry.layout, buffers, *area};
        return HeadHistorySection(entry, walk, report);
    }
    // View t's part of the report.
    std::string view(int t) const
    {
        const std::string& text = report.text();
        size_t at = 0;
        for (int i = 0; i <= t; ++i)
            at = text.find(std::string("\n\n") + (t < 6 ? kStarLine : "  Inn"), i == 0 ? 0 : at + 2);
        size_t next = t < 5 ? text.find(std::string("\n\n") + kStarLine, at + 2)
                      : t == 5 ? text.find("\n\n  Inner", at + 2)
                               : std::string::npos;
        return text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }

    TargetEntry entry;
    LogDumpBuffers buffers;
    std::unique_ptr<MemoryArea> area;
    StringWriter report;
};

std::string Values(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text += DosFormat("%6d ", value);
    return text;
}

// "\n\n", the star line, the banner line, the star line, "\n\n".
constexpr size_t kBannerLength = 2 + 3 * 80 + 2;
const std::string kGroup0 = "\n\n                 Head0  Head1  Head2  Head3  Head4  Head5  Head6  Head7  ";
const std::string kGroup1 = "\n\n                 Head8  Head9  Head10 Head11 Head12 Head13 Head14 Head15 ";
const std::string kGroup2 = "\n\n                 Head16 Head17 ";

TEST(HistorySection, AHistoryShowsThresholdsReferencesAndEntriesNewestFirst)
{
    HistoryRun run;
    run.history(0, 2, 92);
    for (int t = 1; t < 6; ++t)
        run.history(t, 0, 0);
    EXPECT_EQ(run.run(), rcOk);
    EXPECT_EQ(run.view(0),
              std::string("\n\n") + kStarLine +
                  " ********************* OXB KTL Mean Squared Error History Log *****************\n" + kStarLine +
                  "\n\nAbsolute Threshold:    100          Delta From Reference Threshold:    -20\n" + kGroup0 +
                  "\n     Reference  " + Values({0, 1, 2, 3, 4, 5, 6, 7}) + "\n    0:00:02.00  " +
                  Values({100, 101, 102, 103, 104, 105, 106, 107}) + "\n    0:00:01.00  " +
                  Values({0, 1, 2, 3, 4, 5, 6, 7}) + kGroup1 + "\n     Reference  " +
                  Values({8, 9, 10, 11, 12, 13, 14, 15}) + "\n    0:00:02.00  " +
                  Values({108, 109, 110, 111, 112, 113, 114, 115}) + "\n    0:00:01.00  " +
                  Values({8, 9, 10, 11, 12, 13, 14, 15}) + kGroup2 + "\n     Reference  " + Values({16, 17}) +
                  "\n    0:00:02.00  " + Values({116, 117}) + "\n    0:00:01.00  " + Values({16, 17}) + "\n\n");
    // An empty history: banner, thresholds, and per group the heads and references.
    EXPECT_EQ(run.view(1),
              std::string("\n\n") + kStarLine +
                  " ******* OXB KTL Asymmetry History Log ** OXB KTL Asymmetry History Log *******\n" + kStarLine +
                  "\n\nAbsolute Threshold:    101          Delta From Reference Threshold:    -21\n" + kGroup0 +
                  "\n     Reference  " + Values({1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}) + kGroup1 +
                  "\n     Reference  " + Values({1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015}) + kGroup2 +
                  "\n     Reference  " + Values({1016, 1017}) + "\n\n");
}

TEST(HistorySection, FlyHeightIsShownForTheOuterAndTheInnerDiameter)
{
    HistoryRun run;
    for (int t = 0; t < 5; ++t)
        run.history(t, 0, 0);
    run.history(5, 2, 188);
    EXPECT_EQ(run.run(), rcOk);
    std::string outer = run.view(5);
    EXPECT_EQ(outer.substr(0, kBannerLength),
              std::string("\n\n") + kStarLine +
                  " ********** Fly Height Delta ** Fly Height Delta ** Fly Height Delta **********\n" + kStarLine +
                  "\n\n");
    EXPECT_NE(outer.find("  Outer Diameter KTL Statistics\n\n    0:00:02.00   70001 \n    0:00:01.00   70000 \n" +
                         kGroup0 + "\n     Reference  " +
                         Values({5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007}) + "\n    0:00:02.00  " +
                         Values({1, 11, 21, 31, 41, 51, 61, 71})),
              std::string::npos);
    std::string inner = run.view(6);
    EXPECT_TRUE(inner.starts_with("\n\n  Inner Diameter KTL Statistics\n\n    0:00:02.00      -6 \n"
                                  "    0:00:01.00      -5 \n" + kGroup0));
    EXPECT_NE(inner.find(kGroup2 + "\n     Reference  " + Values({6016, 6017}) + "\n    0:00:02.00  " +
                         Values({-161, -171}) + "\n    0:00:01.00  " + Values({-160, -170}) + "\n\n"),
              std::string::npos);
}

// The stamps of the first head group's rows, as seconds.
std::string Stamps(const std::string& view)
{
    std::string seconds;
    size_t at = view.find("\n     Reference  ");
    size_t end = view.find(kGroup1);
    for (at = view.find("\n    0:00:", at); at < end; at = view.find("\n    0:00:", at + 1))
        seconds += view.substr(at + 10, 2) + " ";
    return seconds;
}

// Entry rows of the first head group.
int Rows(const std::string& view)
{
    size_t at = view.find("\n     Reference  ");
    size_t end = view.find(kGroup1);
    return static_cast<int>(std::count(view.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                       view.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

TEST(HistorySection, FullAndWrappedRingsAndPointersThatDoNotFit)
{
    HistoryRun run;
    run.history(0, 32, 32 * 46);   // written up to the last whole slot
    run.history(1, 32, 0);         // wrapped at the write point 0
    run.history(2, 2, 92);         // two entries, and its last whole slot written: wrapped
    run.area->writeBytes(run.base() + run.first(2), 1426, std::vector<uint8_t>(46, 0x77));
    run.history(3, 0, 0);
    run.pointers(3, 22, 23, 24, 0);   // write block past the last
    run.history(4, 0, 0);
    run.history(5, 0, 0);
    EXPECT_EQ(run.run(), rcOk);
    std::string all = "32 31 30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 09 08 07 06 05 04 03 02 01 ";
    EXPECT_EQ(Stamps(run.view(0)), all);
    EXPECT_EQ(Stamps(run.view(1)), all);
    EXPECT_EQ(Stamps(run.view(2)), "02 01 ");
    EXPECT_EQ(Rows(run.view(2)), 32);   // then the last whole slot down to the write point
    EXPECT_EQ(run.view(3).substr(kBannerLength),
              "     History pointers do not fit together (first block 22, last block 23, write block 24, fill 0,"
              " entry length 46); history not dumped.\n\n");
}

TEST(HistorySection, UnreadableReferencesOrHistoriesEndTheSection)
{
    HeadlessConsole console;
    HeadlessConsoleScope scope(console);
    HistoryRun references;
    references.area->failingBlock = references.base() + 6;
    EXPECT_EQ(references.run(), rcCommandError);
    EXPECT_EQ(references.report.text(), "\n\n **** Cannot Read OXB Reference **** \n\n");

    HistoryRun history;
    history.history(0, 1, 46);
    history.history(1, 1, 46);
    history.area->failingBlock = history.base() + history.first(1);
    EXPECT_EQ(history.run(), rcCommandError);
    EXPECT_TRUE(history.report.text().ends_with(std::string(kStarLine) + "\n\n Error reading log.\n\n"));

    HistoryRun full;
    full.history(0, 1, 46);
    full.report.failFrom = 0;
    console.type("x");
    EXPECT_EQ(full.run(), rcFileError);
}

} // namespace
