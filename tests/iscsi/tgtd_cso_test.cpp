#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cso/cso_run.h"
#include "scsi/program_settings.h"
#include "tests/iscsi/tgtd_lun_fixture.h"

namespace {

// The exerciser on the second tgtd LUN at ID 3: reads, writes and a
// miscompare test after every operation, all of them clean.
struct TgtdCso : TgtdLunTest {

    void SetUp() override
    {
        FormsTest::SetUp();
        const TgtdTarget& tgtd = SharedTgtd();
        TGTD_OR_SKIP(tgtd);
        openlun(tgtd, 3, 2);
    }
};

TEST_F(TgtdCso, WrittenDataReadsBackThroughTheLun)
{
    const std::string log = "tgtd_csolog3.out";
    CsoSettings settings;
    CsoTargetSettings& target = settings.targets[3];
    target.selected = 1;
    target.writeProtect = 0;
    target.minLba = 1000;
    target.maxLba = 2999;
    target.log = 1;
    target.logFileName = log;
    settings.readRatio = 50;
    settings.miscomparePerform = 1;
    settings.miscompareUnit = unitOps;
    settings.miscomparePeriod = 1;
    console.pause(39).extended(scanF3).key(' ');
    ASSERT_EQ(CsoRun(&adapter, settings, true), rcOk);
    std::ifstream file(log, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("CSO for Target 3 Started at "), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Number of Errors : 0\r\n"), std::string::npos) << text.str();
    // Row of ID 3: a test after each of the forty operations.
    EXPECT_EQ(ConsoleRowText(9).substr(62, 11), "40         ");
    std::remove(log.c_str());
}

} // namespace
