#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "logdump/les_dump.h"
#include "shell/bus_scan.h"
#include "tests/iscsi/tgtd_lun_fixture.h"

namespace {

// The fixture's third LUN calls itself DBR-914S: a class 14 drive by the
// model table, dumped as one until tgtd refuses Read Defect Data.
struct TgtdLes : TgtdLunTest {
    void SetUp() override
    {
        FormsTest::SetUp();
        const TgtdTarget& tgtd = SharedTgtd();
        TGTD_OR_SKIP(tgtd);
        openlun(tgtd, 4, 3);
    }
};

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(TgtdLes, TheDumpStopsWhereTgtdRefusesReadDefectData)
{
    TargetTable table;
    TargetTableScan(&adapter, table);
    ASSERT_EQ(table[4].driveClass, 14);
    ScsiStatus status;
    DumpDrive drive{status, &adapter, table[4]};
    const std::string path = ::testing::TempDir() + "les_tgtd.out";
    EXPECT_EQ(LesDump(drive, path), rcFailed);
    const std::string report = FileText(path);
    std::remove(path.c_str());
    EXPECT_EQ(report.rfind("Zephalin LES LogDump Version ZEPHALIN Version 11.0E Beta\r\n"
                           "  (c) Orvane Storage Systems Division\r\n\r\nInternal Log File created on ",
                           0),
              0u);
    EXPECT_NE(report.find("\r\n\r\nStandard Inquiry Data\r\n---------------------\r\nDrive Serial Number:         \r\n"
                          "Vendor ID: IET     \r\nProduct ID: DBR-914S        \r\n"),
              std::string::npos);
    // tgtd's Inquiry answer is 66 bytes: the dump ends with them.
    EXPECT_NE(report.find("\r\n0040 : 00 00 " + std::string(42, ' ') +
                          ": ..\r\n\r\nInquiry Data Page 0x03\r\n---------------------\r\n0000 : 00 03 "),
              std::string::npos);
    EXPECT_NE(report.find("\r\n\r\nMode Pages - Current\r\n--------------------\r\nheader:  "), std::string::npos);
    const std::string end = "\r\nBlock Size = 512\r\n"
                            "File Capacity (Blocks) = 0\r\n\r\n"
                            "Error occured on Read Defect Data while reading glist size. Sense Data follows...\r\n"
                            "0000 : 70 00 05 00 00 00 00 0A 00 00 00 00 20 00 00 00 : p........... ...\r\n"
                            "0010 : 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 : ................\r\n\r\n";
    ASSERT_GE(report.size(), end.size());
    EXPECT_EQ(report.substr(report.size() - end.size()), end);
}

} // namespace
