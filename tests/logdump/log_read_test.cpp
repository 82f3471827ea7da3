#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logdump/log_read.h"
#include "logdump/log_layout.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "tests/support/scsi_fixture.h"

namespace {

// Each test runs in a directory of its own, where rawlog.out is written.
struct LogReadTest : ScsiFixture {
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::path directory;
    TargetEntry entry;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kLogBufferSize);

    LogReadTest()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory = std::filesystem::path(::testing::TempDir()) / (std::string("log_read_") + test->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
        entry.targetId = kDriveId;
        entry.driveClass = 10;
        LogLayoutFill(entry);
    }
    ~LogReadTest() override { std::filesystem::current_path(home); }

    uint16_t read(uint32_t first, uint32_t last) { return LogReadBlocks(status, &handle, entry, first, last, buffer); }

    std::string rawLog() const
    {
        std::ifstream in(directory / "rawlog.out", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(LogReadTest, RefusedRangesShowTheirMessageAndSendNothing)
{
    struct Case {
        uint32_t first, last;
        const char* message;
    };
    const Case cases[] = {
        {0xC0000010, 0xC000000F, "Read LBA error (1)"},
        {0xC0000000, 0xC0000000 + 53, "Read LBA error (2)"},   // 54 x 746 bytes
        {0, 0xFFFFFFFF, "Read LBA error (2)"},                 // no wrap to a small count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        console.type("x");
        EXPECT_EQ(read(c.first, c.last), rcFailed);
        EXPECT_EQ(ConsoleRowText(17).substr(30, 18), c.message);   // centred: column 31
        EXPECT_EQ(ConsoleCellAt(17, 31), (ConsoleCell{'R', 7, 4}));
        EXPECT_TRUE(drive->requests.empty());
    }
}

TEST_F(LogReadTest, ReadsTheRangeWithOneDriveLogRead)
{
    EXPECT_EQ(read(0xC0000010, 0xC0000010 + 52), rcOk);   // 53 x 746 = 39538 bytes
    ASSERT_EQ(drive->requests.size(), 1u);
    const DeviceRequest& request = drive->requests[0];
    const std::vector<uint8_t> cdb(request.cdb.begin(), request.cdb.begin() + request.cdbLength);
    EXPECT_EQ(cdb, (std::vector<uint8_t>{0xE0, 0x02, 0xC0, 0x00, 0x00, 0x10, 0x00, 0x00, 0x35, 0x00}));
    EXPECT_EQ(request.data.size(), 39538u);
    EXPECT_EQ(buffer[39537], 0xA5);
    EXPECT_EQ(buffer[39538], 0x00);
    EXPECT_FALSE(std::filesystem::exists(directory / "rawlog.out"));
}

TEST_F(LogReadTest, ReadIntoASmallerDestinationIsRefused)
{
    std::array<uint8_t, 750> directoryBlock{};
    console.type("x");
    EXPECT_EQ(LogReadBlocks(status, &handle, entry, 0xC0000001, 0xC0000002, directoryBlock), rcFailed);
    EXPECT_TRUE(drive->requests.empty());
    EXPECT_EQ(LogReadBlocks(status, &handle, entry, 0xC0000001, 0xC0000001, directoryBlock), rcOk);
}

TEST_F(LogReadTest, DebugModeAppendsEveryReadToRawLog)
{
    Settings().debugMode = 1;
    entry.layout.blockSize = 20;
    console.type("xxxxxxxx");   // the transport waits for a key after each command
    EXPECT_EQ(read(0xC2000001, 0xC2000002), rcOk);
    const std::string first = "\r\nlba=C2000001  Blocks=2\r\n"
                              "\r\n\r\nLine  0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F"
                              "\r\n0000 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5"
                              "\r\n0010 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5 A5"
                              "\r\n0020 A5 A5 A5 A5 A5 A5 A5 A5";
    EXPECT_EQ(rawLog(), first);

    drive->outcome = DeviceOutcome{srbDoneWithError, hostOk, targetCheckCondition, {0x70}};
    EXPECT_EQ(read(0xC0000100, 0xC0000104), rcCommandError);
    EXPECT_EQ(rawLog(), first + "\r\nlba=C0000100  Blocks=5 *** command failed ***\r\n");
    EXPECT_NE(ConsoleRowText(17).find("Check condition received on Read Diagnostic."), std::string::npos);
}

TEST_F(LogReadTest, DumpHeadRepeatsEvery512Bytes)
{
    Settings().debugMode = 1;
    entry.layout.blockSize = 300;
    console.type("xxxxxxxx");
    EXPECT_EQ(read(0xC0000000, 0xC0000001), rcOk);
    std::string log = rawLog();
    const std::string head = "\r\n\r\nLine  0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F";
    EXPECT_NE(log.find(head + "\r\n0000 "), std::string::npos);
    EXPECT_NE(log.find(" A5" + head + "\r\n0200 "), std::string::npos);
    EXPECT_NE(log.find("\r\n0250 A5 A5 A5 A5 A5 A5 A5 A5"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 3), " A5");
}

} // namespace
