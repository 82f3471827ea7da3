#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/command_line.h"
#include "shell/entry.h"

namespace {

const std::string kUsage =
    "\n\nUsage: ./zephalin {/VESKO | /QUILLET | /ALONE filename | /ASPI n}\n\n"
    "  \"/VESKO\" indicates a Vesko adapter is to be used.\n"
    "  \"/QUILLET\" indicates a Quillet adapter is to be used.\n"
    "  \"/ALONE filename\" indicates no adapter is to be used and                      "
    "the filename is name of a binary file to                      be used as input\n"
    "  \"/ASPI n\" indicates an ASPI adapter w/ ASPI id n.\n"
    "  \"/DEMO\" indicates the SCSI manager runs on the built-in emulated bus.\n"
    "  \"/BUS filename\" indicates the SCSI manager runs on a bus description file.\n"
    "\n  The default is to use an ASPI Manager.\n";

struct EntryTest : ::testing::Test {
    HeadlessConsole console;
    HeadlessConsoleScope scope{console};
    void SetUp() override
    {
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        ConsoleClear();
        ConsoleTranscriptClear();
    }
};

TEST_F(EntryTest, ABadCommandLinePrintsTheUsageTextAndOpensNothing)
{
    const std::vector<std::vector<std::string>> lines = {
        {"./zephalin", "/X"},
        {"./zephalin", "/VESKO", "/X"},
        {"./zephalin", "/ALONE"},
        {"./zephalin", "/ASPI", "300"},
    };
    for (const auto& arguments : lines) {
        ConsoleTranscriptClear();
        EXPECT_EQ(ProgramEntry(arguments, false), exitStartupFailure) << arguments.back();
        EXPECT_EQ(ConsoleTranscript(), kUsage) << arguments.back();
        EXPECT_EQ(console.shows(), 0);
    }
}

TEST_F(EntryTest, AnAdapterThatDoesNotOpenSaysSoBeforeTheUsageText)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"./zephalin", "/VESKO"}, "Error Initializing SCSI Card.\n"},
        {{"./zephalin", "/QUILLET", "/B"}, "Error Initializing Sorrel Card.\n"},
        {{"./zephalin", "/ALONE", "short.bin"}, ""},   // a header cut short: no message
    };
    std::ofstream("short.bin", std::ios::binary) << "ab";
    for (const Case& c : cases) {
        ConsoleTranscriptClear();
        EXPECT_EQ(ProgramEntry(c.arguments, false), exitStartupFailure) << c.arguments[1];
        EXPECT_EQ(ConsoleTranscript(), c.message + kUsage);
    }
}

TEST_F(EntryTest, AStandAloneFileThatCannotBeOpenedIsShownInABoxBeforeTheUsageText)
{
    console.key(keyEnter);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/ALONE", "no-such-recording.bin"}, false), exitStartupFailure);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(ConsoleTranscript(), kUsage);
}

const std::string kDemoListing =
    "Target  0: ZEPHEMU  SD-1000 DEMO     1.04\n"
    "Target  1: ZEPHEMU  SD-4000 DEMO     2.10\n"
    "Target  2: No Connection\n"
    "Target  3: ZEPHEMU  SD-2000 DEMO     1.21\n"
    "Target  4: No Connection\n"
    "Target  5: ZEPHEMU  SD-9000 DEMO     3.02\n"
    "Target  6: No Connection\n"
    "Target  7: Host\n";

std::string narrowRest()
{
    std::string rest;
    for (int target = 8; target < 16; ++target) {
        rest += "Target " + std::string(target < 10 ? " " : "") + std::to_string(target) + ": No Connection\n";
    }
    return rest;
}

TEST_F(EntryTest, TheDemoBusIsListedAndTheProgramEndsNormally)
{
    EXPECT_EQ(ProgramEntry({"./zephalin", "/demo"}, false), exitNormal);
    EXPECT_EQ(ConsoleTranscript(), kDemoListing + narrowRest());
    EXPECT_EQ(ConsoleRowText(1), std::string(80, ' '));   // shut-down clears the screen
}

TEST_F(EntryTest, TheOperatorLeavesTheListingWithAKeyAfterTheCommandShell)
{
    const char* savedShell = std::getenv("SHELL");
    std::string shell = savedShell != nullptr ? savedShell : "";
    setenv("SHELL", "/bin/true", 1);
    console.extended(scanF10).key(keyEnter);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/DEMO", "/WIDE"}, true), exitNormal);
    setenv("SHELL", shell.c_str(), 1);
    EXPECT_EQ(console.suspends(), 1);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(ConsoleTranscript().substr(0, kDemoListing.size()), kDemoListing);
}

TEST_F(EntryTest, AStandAloneRecordingAnswersForTargetZeroUnderTheNameAsTyped)
{
    std::string inquiry(36, '\0');
    inquiry.replace(8, 24, "RecorderFROM A FILE     ");
    inquiry.replace(32, 4, "0042");
    std::string header = {'\0', 36, 0, 0, 0, 0, 0, 0, 0, 0};
    std::ofstream("Recorded.bin", std::ios::binary) << header << inquiry;
    EXPECT_EQ(ProgramEntry({"./zephalin", "/alone", "Recorded.bin"}, false), exitNormal);
    std::string listing = "Target  0: Recorder FROM A FILE      0042\n";
    for (int target = 1; target < 15; ++target) {
        listing += "Target " + std::string(target < 10 ? " " : "") + std::to_string(target) + ": No Connection\n";
    }
    listing += "Target 15: Host\n";
    EXPECT_EQ(ConsoleTranscript(), listing);
}

} // namespace
