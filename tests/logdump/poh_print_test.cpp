#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "logdump/poh_print.h"
#include "platform/dos_format.h"

namespace {

TEST(PohPrint, StampsAsHoursMinutesSecondsAndHundredths)
{
    struct Case {
        uint32_t stamp;
        const char* report;
        const char* csv;
    };
    const Case cases[] = {
        {0, "    0:00:00.00", "'00000:00:00.00'"},
        {1, "    0:00:00.05", "'00000:00:00.05'"},
        {72000, "    1:00:00.00", "'00001:00:00.00'"},
        {71999, "    0:59:59.95", "'00000:59:59.95'"},
        {361200, "    5:01:00.00", "'00005:01:00.00'"},
        {0xFFFFFFFE, "59652:19:24.70", "'59652:19:24.70'"},
        {0xFFFFFFFF, " Not_Available", "'Not_Available'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PohText(c.stamp), c.report) << c.stamp;
        EXPECT_EQ(PohCsvText(c.stamp), c.csv) << c.stamp;
    }
}

TEST(PohPrint, NoStampPrintsAHundredthLow)
{
    // Counted in hundredths of a second: a stamp is five of them.
    for (uint32_t stamp = 0; stamp < 400000; stamp += 7) {
        uint64_t hundredths = uint64_t{stamp} * 5;
        std::string expected = DosFormat("%5u:%02u:%02u.%02u", unsigned(hundredths / 360000),
                                         unsigned(hundredths / 6000 % 60), unsigned(hundredths / 100 % 60),
                                         unsigned(hundredths % 100));
        ASSERT_EQ(PohText(stamp), expected) << stamp;
    }
}

TEST(PohPrint, WideCountsHaveNoFixedWidth)
{
    EXPECT_EQ(PohWideText(361200), "5:01:00.00");
    EXPECT_EQ(PohWideText(0xFFFFFFFFFFFFull), "3909374676:32:12.75");
}

TEST(PohPrint, ReportAndCsvFilesGetTheText)
{
    std::string path = ::testing::TempDir() + "poh_test.out";
    {
        DumpFile file;
        ASSERT_EQ(file.create(path), rcOk);
        EXPECT_TRUE(PohPrint(file, 72000));
        EXPECT_TRUE(PohPrintCsv(file, 0xFFFFFFFF));
        file.write("\n");
        ASSERT_EQ(file.close(), rcOk);
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "    1:00:00.00'Not_Available'\r\n");
}

} // namespace
