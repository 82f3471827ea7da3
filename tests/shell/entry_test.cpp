#include <gtest/gtest.h>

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
        {{"./zephalin", "/ALONE", "no-such-recording.bin"}, "Can't open File.\n"},
        {{"./zephalin", "/ALONE", "short.bin"}, ""},   // a header cut short: no message
    };
    std::ofstream("short.bin", std::ios::binary) << "ab";
    for (const Case& c : cases) {
        ConsoleTranscriptClear();
        EXPECT_EQ(ProgramEntry(c.arguments, false), exitStartupFailure) << c.arguments[1];
        EXPECT_EQ(ConsoleTranscript(), c.message + kUsage);
    }
}

} // namespace
