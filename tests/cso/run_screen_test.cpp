#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "cso/cso_run.h"
#include "cso/cso_run_screen.h"
#include "tests/cso/cso_fixture.h"
#include "tests/support/screen_reading.h"
#include "tests/support/scripted_device.h"

namespace {

struct CsoRunScreenTest : CsoTest {
};

TEST_F(CsoRunScreenTest, FinishedRunShowsCountersAndTheClosingNotice)
{
    disk(0);
    disk(3);
    target(0, 0, 999, 1);
    target(3, 0, 999);
    logTo(0);
    logTo(3);
    settings.miscomparePerform = 1;
    settings.lbaPattern = csoSequential;
    settings.minimumTransfer = 10;
    settings.maximumTransfer = 10;
    passes(2);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    EXPECT_EQ(cells(1, 26, 31), "Orvane Storage Systems Division");
    EXPECT_EQ(ConsoleCellAt(1, 26).background, 1);
    EXPECT_EQ(cells(2, 26, 29), "Customer Simulated Operations");
    EXPECT_EQ(cells(3, 58, 23), "Elapsed Time    0:00:00");
    EXPECT_EQ(ConsoleCellAt(3, 58).foreground, 3);
    EXPECT_EQ(ConsoleRowText(5).substr(0, 77),
              "Target  Bytes Read    Bytes Written  #Errors  Last UEC  #Miscompare Tests Run");
    // Target 0 is write protected: no written bytes, no tests. The byte
    // counters are those of the closing blocks, though the clock never
    // reached second 1.
    EXPECT_EQ(ConsoleRowText(6).substr(0, 53), "  0     1.02400e+004                       0    0x000");
    EXPECT_EQ(ConsoleRowText(9).substr(0, 70),
              "  3     0.00000e+000  0.00000e+000         0    0x000                0");
    EXPECT_NE(fileText(logPath(0)).find("\r\nBytes Read       : 1.02400e+004\r\n"), std::string::npos);
    EXPECT_EQ(ConsoleRowText(7), std::string(80, ' '));
    EXPECT_EQ(cells(23, 12, 56), "   CSO Finished -- Press a key to return to Main Menu   ");
    EXPECT_EQ(ConsoleCellAt(23, 12).foreground, 0);
    EXPECT_EQ(ConsoleCellAt(23, 12).background, 2);
    EXPECT_EQ(cells(22, 10, 60), std::string(60, ' '));
    EXPECT_EQ(ConsoleRowText(25).substr(0, 79), std::string(79, ' '));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(CsoRunScreenTest, MiscompareTestCountIsShownWholePastSixteenBits)
{
    disk(3);
    target(3, 0, 999);
    settings.miscomparePerform = 1;
    settings.miscompareUnit = unitOps;
    std::unique_ptr<Screen> screen = CsoRunScreenBuild();
    ASSERT_NE(screen, nullptr);
    CsoRunState run;
    run.adapter = &handle;
    run.settings = &settings;
    run.screen = screen.get();
    run.buffer.assign(kCsoBufferSize, 0);
    ASSERT_EQ(CsoStartTarget(run, 3), startReady);
    CsoTarget& drive = run.targets[3];
    drive.currentLba = 0;
    drive.currentLength = 8;
    struct Case {
        uint32_t before;
        const char* shown;   // the 11 columns from 63
    };
    for (const Case& c : {Case{32767, "32768      "}, Case{65535, "65536      "}, Case{4294967294u, "4294967295 "}}) {
        drive.miscompareTests = c.before;
        drive.nextMiscompare = 0;
        EXPECT_EQ(CsoMiscompareTest(run, 3, 0), 0);
        EXPECT_EQ(cells(9, 63, 11), c.shown);
    }
    screendestroy(screen);
}

TEST_F(CsoRunScreenTest, MinimumAboveMaximumStopsBeforeTheRun)
{
    disk(4);
    target(4, 10, 5);
    console.key(' ');
    EXPECT_EQ(CsoRun(&handle, settings, true), rcFailed);
    EXPECT_EQ(cells(22, 10, 60),
              "You have selected a Minimum LBA greater than the Maximum LBA");
    EXPECT_EQ(cells(23, 1, 46), "Press a key to return to CSO Parameter Screen.");
    EXPECT_EQ(ConsoleCellAt(23, 1).background, 4);
    EXPECT_TRUE(trace().empty());
}

TEST_F(CsoRunScreenTest, LogThatCannotBeCreatedStopsBeforeTheRun)
{
    disk(4);
    target(4, 0, 100);
    settings.targets[4].log = 1;
    settings.targets[4].logFileName = (directory / "missing" / "csolog4.out").string();
    console.key(' ');
    EXPECT_EQ(CsoRun(&handle, settings, true), rcFailed);
    EXPECT_EQ(cells(22, 10, 32), "Cannot open Target 4's Log File.");
}

TEST_F(CsoRunScreenTest, AbsentDriveWithoutRestartIsDroppedAndTheRunEnds)
{
    target(5, 0, 100);
    // The first pass drops the target, the second finds none.
    console.pause(2).key(' ');
    EXPECT_EQ(CsoRun(&handle, settings, true), rcOk);
    EXPECT_EQ(cells(23, 12, 15), "   CSO Finished");
}

// Keeps a terminal's interval; notes when row 22 showed the restart notice.
struct RestartWatch : HeadlessConsole {
    std::vector<int64_t> noticeShown;
    RestartWatch() { throttle(33); }
    void show(const ConsoleScreen& screen, bool force) override
    {
        if (ConsoleRowText(22).find("Attempting to Restart Target 5.") != std::string::npos) {
            noticeShown.push_back(ClockMonotonicMilliseconds());
        }
        HeadlessConsole::show(screen, force);
    }
};

TEST_F(CsoRunScreenTest, TheRestartNoticeIsOnTheTerminalWhileTheRestartWaits)
{
    RestartWatch watch;
    HeadlessConsoleScope watchScope(watch);
    target(5, 0, 100);
    settings.restartDrives = 1;
    settings.restartTimeout = 2;
    watch.pause(2).key(' ');
    EXPECT_EQ(CsoRun(&handle, settings, true), rcOk);
    ASSERT_FALSE(watch.noticeShown.empty());
    EXPECT_LT(watch.noticeShown.front(), 2000);   // before the restart gives up
    EXPECT_GE(clock.slept(), 2000);
}

TEST_F(CsoRunScreenTest, F10OpensTheCommandShellAndTheRunGoesOn)
{
    ::setenv("SHELL", "/bin/true", 1);
    disk(1);
    target(1, 0, 999, 1);
    // F10 at the first pass, F3 at the third.
    console.extended(0x44).pause(1).extended(0x3D).key(' ');
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    EXPECT_EQ(console.suspends(), 1);
    EXPECT_EQ(trace().size(), 3u);
    EXPECT_EQ(cells(1, 26, 31), "Orvane Storage Systems Division");
}

TEST_F(CsoRunScreenTest, EveryHourThePauseSleepsTenSeconds)
{
    disk(1);
    target(1, 0, 999, 1);
    clock.setAutoAdvance(10000);
    passes(400);   // over an hour of clock readings, one a pass
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    EXPECT_GE(clock.slept(), 10000);
    EXPECT_LE(clock.slept(), 11000);
    EXPECT_TRUE(std::regex_match(cells(3, 72, 9), std::regex("  [1-9]:[0-5][0-9]:[0-5][0-9]"))) << cells(3, 72, 9);
}

TEST_F(CsoRunScreenTest, UnusableBlockLengthFailsTheStartWithALogLine)
{
    struct Case {
        uint8_t fill;   // every byte of the Read Capacity answer
        const char* line;
    };
    const Case cases[] = {
        {0x00, "Target 3 has a block length of 0, which CSO cannot use.\r\n"},
        {0xFF, "Target 3 has a block length of 4294967295, which CSO cannot use.\r\n"},
    };
    for (const Case& c : cases) {
        manager.blocks.clear();
        auto device = std::make_unique<ScriptedDevice>();
        device->fill = c.fill;
        bus.attach(0, 3, std::move(device));
        settings = CsoSettings{};
        target(3, 0, 100);
        logTo(3);
        // The first pass drops the target (restart NO), the second finds none.
        console.pause(2).key(' ');
        EXPECT_EQ(CsoRun(&handle, settings, true), rcOk);
        const std::string log = fileText(logPath(3));
        EXPECT_TRUE(log.starts_with(c.line)) << log;
        EXPECT_EQ(log.find("CSO for Target 3 Started"), std::string::npos);
        EXPECT_TRUE(trace().empty());
    }
}

} // namespace
