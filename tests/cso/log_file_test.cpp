#include <csignal>
#include <memory>
#include <string>

#include "cso/cso_run.h"
#include "emulator/fault_script.h"
#include "platform/terminal_restore.h"
#include "tests/cso/cso_fixture.h"

namespace {

// The text as the log holds it: CR LF line ends.
std::string dos(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

const std::string kRule80(80, '-');

std::string header(const char* ranges)
{
    return kRule80 + "\n\nZEPHALIN CSO Output V8.1  (c) Orvane Storage Systems Division\n\n"
                     "CSO for Target 2 Started at 09:30:00 12/23/26\n\n\n"
                     "     Target Block Size =  512\n\n" +
           ranges + "\n" + kRule80 + "\n\n";
}

std::string closing(const char* read, const char* written, int errors)
{
    return "\n" + kRule80 + "\n\nCSO Ended at 09:30:00 12/23/26\n\nBytes Read       : " + read +
           "\nBytes Written    : " + written + "\nNumber of Errors : " + std::to_string(errors) + "\n\n" + kRule80 +
           "\n\n";
}

constexpr const char* kSequentialEight =
    " Range of LBAs to Test :  Min = 0                 Max = 999       \n"
    "# of LBA's To Transfer :  Min = 8                 Max = 8       \n";

struct CsoLogFileTest : CsoTest {
    // Target 2 logged; sequential transfers of 8 blocks over LBAs 0 to 999.
    void logged(int16_t writeProtect)
    {
        target(2, 0, 999, writeProtect);
        logTo(2);
        settings.lbaPattern = csoSequential;
        settings.minimumTransfer = 8;
        settings.maximumTransfer = 8;
        settings.restartDrives = 1;
    }
    // Every operation writes; a miscompare test of the pattern follows the first; one pass.
    void writeAndTest(int16_t pattern)
    {
        logged(0);
        settings.readRatio = 0;
        settings.miscomparePerform = 1;
        settings.miscomparePattern = pattern;
        settings.miscompareUnit = unitOps;
        passes(1);
    }
};

// A disk that calls every Read (10) done and sends none of its data.
class SilentReads : public ScsiDevice {
public:
    explicit SilentReads(std::unique_ptr<EmulatedDevice> disk) : disk_(std::move(disk)) {}
    void start(const DeviceRequest& request) override
    {
        silent_ = request.kind == deviceExecute && request.cdb[0] == 0x28;
        if (!silent_) {
            disk_->start(request);
        }
    }
    bool poll(DeviceOutcome& outcome) override
    {
        if (silent_) {
            outcome = DeviceOutcome{};
            return true;
        }
        return disk_->poll(outcome);
    }
    void abandon() override { disk_->abandon(); }

private:
    std::unique_ptr<EmulatedDevice> disk_;
    bool silent_ = false;
};

FaultRule mediumErrorOn(uint8_t opcode)
{
    FaultRule rule;
    rule.opcode = opcode;
    rule.sense = {0x03, 0x11, 0x00, 0x0113};
    return rule;
}

// A drive that sends the program a signal as its n-th request begins.
class SignallingDevice : public ScsiDevice {
public:
    SignallingDevice(std::unique_ptr<ScsiDevice> drive, int signal, int nth)
        : drive_(std::move(drive)), signal_(signal), nth_(nth)
    {
    }
    void start(const DeviceRequest& request) override
    {
        if (++started_ == nth_) {
            std::raise(signal_);
        }
        drive_->start(request);
    }
    bool poll(DeviceOutcome& outcome) override { return drive_->poll(outcome); }
    void abandon() override { drive_->abandon(); }

private:
    std::unique_ptr<ScsiDevice> drive_;
    int signal_;
    int nth_;
    int started_ = 0;
};

TEST_F(CsoLogFileTest, OneLineRecordsUnderTheColumnHeading)
{
    disk(2).faults().add(mediumErrorOn(0x28));
    logged(1);
    passes(2);
    ASSERT_EQ(CsoRun(&handle, settings, false), rcOk);
    const std::string expected =
        header(kSequentialEight) + "\n" +
        "  Date     Time   Op    LBA    Cnt CL KY CD QL  UEC  LBAerr   CYL HD Sec Retry\n" + std::string(78, '-') +
        "\n12/23/26 09:30:00 28 00000000 0008 70 03 11 00 0113 00000000 0000 00 0000 0000\n" +
        closing("4.09600e+003", "0.00000e+000", 1);
    EXPECT_EQ(fileText(logPath(2)), dos(expected));
}

TEST_F(CsoLogFileTest, ASignalEndsTheRunWithTheLogClosedAKillLeavesItsRecords)
{
    struct Case {
        int signal;
        bool closed;
    };
    for (const Case& c : {Case{SIGTERM, true}, Case{SIGHUP, true}, Case{SIGKILL, false}}) {
        DiskConfig config;
        config.blockCount = 1000;
        auto drive = MakeEmulatedDisk(config);
        drive->faults().add(mediumErrorOn(0x28));
        // Test Unit Ready (the power-on unit attention), Start Unit, Read
        // Capacity, the read of pass 1 (refused), then the signal as pass 2 reads.
        bus.attach(0, 2, std::make_unique<SignallingDevice>(std::move(drive), c.signal, 5));
        settings = CsoSettings{};
        logged(1);
        EXPECT_EXIT(
            {
                TerminalRestoreInstall();
                CsoRun(&handle, settings, false);
            },
            ::testing::KilledBySignal(c.signal), "");
        std::string expected =
            header(kSequentialEight) + "\n" +
            "  Date     Time   Op    LBA    Cnt CL KY CD QL  UEC  LBAerr   CYL HD Sec Retry\n" +
            std::string(78, '-') +
            "\n12/23/26 09:30:00 28 00000000 0008 70 03 11 00 0113 00000000 0000 00 0000 0000\n";
        if (c.closed) {
            expected += closing("4.09600e+003", "0.00000e+000", 1);
        }
        EXPECT_EQ(fileText(logPath(2)), dos(expected)) << c.signal;
    }
}

TEST_F(CsoLogFileTest, ExtendedReportsAreBlocksWithTheSenseBytes)
{
    disk(2).faults().add(mediumErrorOn(0x28));
    logged(1);
    passes(2);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::string expected =
        header(kSequentialEight) +
        "\nBytes Read: 0.00000e+000  Bytes Written: 0.00000e+000\n"
        "Read10 of LBA 0 for 8 LBA's\n"
        "SCSI Error: SCSI request completed with error\n"
        "Target Error: Check Condition Occured, Sense Data Follows.\n"
        "\n"
        "      0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F\n"
        "     -----------------------------------------------\n"
        "     70 00 03 00 00 00 00 18 00 00 00 00 11 00 00 00 \n"
        "     00 00 00 00 01 13 00 00 00 00 00 00 00 00 00 00 \n"
        "\n" +
        closing("4.09600e+003", "0.00000e+000", 1);
    EXPECT_EQ(fileText(logPath(2)), dos(expected));
}

TEST_F(CsoLogFileTest, CorruptedReadInAMiscompareTestIsDumped)
{
    FaultRule corrupt;
    corrupt.kind = faultCorruptRead;
    corrupt.opcode = 0x28;
    disk(2).faults().add(corrupt);
    writeAndTest(dataSequential);
    settings.targets[2].minLba = 40;
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::string columns = "      00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \n";
    const std::string expected =
        header(" Range of LBAs to Test :  Min = 40                Max = 999       \n"
               "# of LBA's To Transfer :  Min = 8                 Max = 8       \n") +
        "\nBytes Read: 0.00000e+000  Bytes Written: 4.09600e+003\n"
        "**** A Miscompare Occured On This Target at LBA 40 within 8 LBA's\n"
        "Byte 0 Miscompared.\n"
        "LBA - 40   Offset - 0\n"
        "\nWrite Data - \n" +
        columns + "0000  00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \n" + "\nRead Data - \n" + columns +
        "0000  ff 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f \n" + "\n\n" +
        closing("0.00000e+000", "4.09600e+003", 1);
    EXPECT_EQ(fileText(logPath(2)), dos(expected));
    // Target 2's row: miscompare column at 63.
    EXPECT_EQ(ConsoleRowText(8).substr(62, 11), "Miscompare.");
}

TEST_F(CsoLogFileTest, ATestReadThatBringsNoDataIsAMiscompare)
{
    // Zeros written, and the read half of the buffer still zero from the start.
    DiskConfig config;
    config.blockCount = 1000;
    bus.attach(0, 2, std::make_unique<SilentReads>(MakeEmulatedDisk(config)));
    writeAndTest(dataZeros);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::string log = fileText(logPath(2));
    EXPECT_NE(log.find(dos("**** A Miscompare Occured On This Target at LBA 0 within 8 LBA's\nByte 0 Miscompared.\n")),
              std::string::npos)
        << log;
    EXPECT_EQ(ConsoleRowText(8).substr(62, 11), "Miscompare.");
}

TEST_F(CsoLogFileTest, FailedTestWriteOrReadIsNoMiscompare)
{
    struct Case {
        FaultRule rule;
        int16_t readRatio;   // 100: the operation reads; 0: it writes
        const char* report;
    };
    FaultRule busyRead;
    busyRead.kind = faultBusy;
    busyRead.opcode = 0x28;
    const Case cases[] = {
        {mediumErrorOn(0x2A), 100, "Write10 of LBA 0 for 8 LBA's During Miscompare Test\n"},
        {busyRead, 0, "Read10 of LBA 0 for 8 LBA's During Miscompare Test\n"},
    };
    for (const Case& c : cases) {
        disk(2).faults().add(c.rule);
        settings = CsoSettings{};
        logged(0);
        settings.readRatio = c.readRatio;
        settings.miscomparePerform = 1;
        settings.miscompareUnit = unitOps;
        passes(1);
        ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
        const std::string log = fileText(logPath(2));
        EXPECT_NE(log.find(dos(c.report)), std::string::npos) << log;
        EXPECT_EQ(log.find("Miscompare Occured"), std::string::npos) << log;
        EXPECT_EQ(ConsoleRowText(8).substr(62, 11), "       0   ");
    }
}

} // namespace
