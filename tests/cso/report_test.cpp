#include <string>
#include <vector>

#include "cso/cso_run.h"
#include "emulator/fault_script.h"
#include "platform/dos_format.h"
#include "tests/cso/cso_fixture.h"

namespace {

constexpr uint8_t kRead = 0x28;

enum After {
    afterRunning,   // the next pass reads again
    afterDown,      // the next pass restarts the drive
    afterRemoved,   // the run ends with no target left
};

struct CsoReportTest : CsoTest {
    // Target 2 reads 8 blocks at LBA 0, 8, ...; the first read fails as the rule says.
    void twoPasses(const FaultRule& rule, int16_t restart)
    {
        manager.blocks.clear();
        EmulatedDevice& drive = disk(2);
        drive.faults().add(rule);
        settings = CsoSettings{};
        target(2, 0, 999, 1);
        logTo(2);
        settings.lbaPattern = csoSequential;
        settings.minimumTransfer = 8;
        settings.maximumTransfer = 8;
        settings.restartDrives = restart;
        settings.restartTimeout = 60;
        passes(2);
        ASSERT_EQ(CsoRun(&handle, settings, false), rcOk);
    }

    // What came after the failed first read.
    After after() const
    {
        bool first = false;
        for (const std::vector<uint8_t>& block : manager.blocks) {
            const uint8_t opcode = block[0x40];
            if (block[0] != 0x02) {
                continue;
            }
            if (!first) {
                first = opcode == kRead;
                continue;
            }
            return opcode == kRead ? afterRunning : afterDown;
        }
        return afterRemoved;
    }
};

FaultRule checkCondition(uint8_t key, uint8_t asc, uint8_t ascq)
{
    FaultRule rule;
    rule.kind = faultCheckCondition;
    rule.opcode = kRead;
    rule.sense = {key, asc, ascq, 0x0113};
    return rule;
}

TEST_F(CsoReportTest, SenseDecidesWhetherTheTargetRunsGoesDownOrIsRemoved)
{
    struct Case {
        uint8_t key;
        uint8_t asc;
        uint8_t ascq;
        int16_t restart;
        After after;
        const char* bytesRead;   // the failed read counts only when its result is 0
    };
    const Case cases[] = {
        {0x03, 0x11, 0x00, 1, afterRunning, "4.09600e+003"},  // medium error
        {0x02, 0x04, 0x01, 1, afterDown, "0.00000e+000"},     // not ready, becoming ready
        {0x02, 0x04, 0x01, 0, afterRemoved, "0.00000e+000"},  // down without restart
        {0x02, 0x3A, 0x00, 1, afterRemoved, "0.00000e+000"},  // not ready, other code
        {0x04, 0x40, 0xB5, 1, afterRunning, "8.19200e+003"},  // hardware, high qualifier
        {0x04, 0x40, 0xB0, 1, afterDown, "0.00000e+000"},
        {0x04, 0x40, 0x80, 1, afterRemoved, "0.00000e+000"},
        {0x04, 0x44, 0x00, 1, afterRunning, "4.09600e+003"},  // as a medium error
        {0x05, 0x24, 0x00, 1, afterRunning, "8.19200e+003"},  // other keys change nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << int(c.key) << "/" << int(c.asc) << "/" << int(c.ascq)
                                          << " restart " << c.restart);
        twoPasses(checkCondition(c.key, c.asc, c.ascq), c.restart);
        EXPECT_EQ(after(), c.after);
        const std::string log = fileText(logPath(2));
        const std::string record = "12/23/26 09:30:00 28 00000000 0008 70 " +
                                   DosFormat("%02X %02X %02X", c.key, c.asc, c.ascq) +
                                   " 0113 00000000 0000 00 0000 0000\r\n";
        EXPECT_NE(log.find(record), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("Bytes Read       : ") + c.bytesRead + "\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("Number of Errors : 1\r\n"), std::string::npos);
    }
}

TEST_F(CsoReportTest, ErrorCountAndUnitErrorCodeShowAtOnce)
{
    twoPasses(checkCondition(0x03, 0x11, 0x00), 1);
    // Row of target 2 is screen row 8: errors at column 38, unit error code at 49.
    EXPECT_EQ(ConsoleRowText(8).substr(37, 7), "      1");
    EXPECT_EQ(ConsoleRowText(8).substr(48, 5), "0x113");
}

TEST_F(CsoReportTest, BusyCountsAndChangesNothing)
{
    FaultRule rule;
    rule.kind = faultBusy;
    rule.opcode = kRead;
    twoPasses(rule, 0);
    EXPECT_EQ(after(), afterRunning);
    const std::string log = fileText(logPath(2));
    EXPECT_NE(log.find("Read10 of LBA 0 for 8 LBA's\r\n"
                       "SCSI Error: SCSI request completed with error\r\n"
                       "Target Error: Specified Target/LUN is busy\r\n\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Bytes Read       : 8.19200e+003\r\n"), std::string::npos);
}

TEST_F(CsoReportTest, StopOnErrorRemovesAnUnloggedTargetAtItsFirstError)
{
    manager.blocks.clear();
    EmulatedDevice& drive = disk(2);
    drive.faults().add(checkCondition(0x03, 0x11, 0x00));
    target(2, 0, 999, 1);
    settings.stopOnError = 1;
    passes(2);
    ASSERT_EQ(CsoRun(&handle, settings, false), rcOk);
    EXPECT_EQ(after(), afterRemoved);
    EXPECT_FALSE(std::filesystem::exists(logPath(2)));
}

// The drive drops out on the first read for five seconds.
FaultRule dropOut()
{
    FaultRule rule;
    rule.kind = faultDropOut;
    rule.opcode = kRead;
    rule.dropMilliseconds = 5000;
    return rule;
}

TEST_F(CsoReportTest, DroppedDriveComesBackWithinTheRestartTimeout)
{
    twoPasses(dropOut(), 1);
    EXPECT_EQ(after(), afterDown);
    const std::string log = fileText(logPath(2));
    EXPECT_NE(log.find("HOST Error: Selection Timeout\r\n"
                       "SCSI Error: SCSI request completed with error\r\n\r\n"),
              std::string::npos)
        << log;
    // A header for the first start and one for the restart.
    const std::string header = "CSO for Target 2 Started at ";
    const size_t first = log.find(header);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(log.find(header, first + 1), std::string::npos) << log;
}

TEST_F(CsoReportTest, DroppedDriveIsRemovedAfterTheRestartTimeout)
{
    FaultRule rule = dropOut();
    manager.blocks.clear();
    disk(2).faults().add(rule);
    target(2, 0, 999, 1);
    logTo(2);
    settings.restartDrives = 1;
    settings.restartTimeout = 2;
    passes(3);
    ASSERT_EQ(CsoRun(&handle, settings, false), rcOk);
    const std::string log = fileText(logPath(2));
    const std::string header = "CSO for Target 2 Started at ";
    EXPECT_EQ(log.find(header, log.find(header) + 1), std::string::npos) << log;
    // Only the first read ever reached the drive: the third pass found no target.
    EXPECT_EQ(trace().size(), 1u);
}

} // namespace
