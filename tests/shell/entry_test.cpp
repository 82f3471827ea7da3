#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/program_files.h"
#include "forms/option_file.h"
#include "forms/option_store.h"
#include "tests/forms/forms_fixture.h"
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
    RecordingConsole console;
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
        EXPECT_EQ(ProgramEntry(arguments), exitStartupFailure) << arguments.back();
        EXPECT_EQ(ConsoleTranscript(), kUsage) << arguments.back();
        EXPECT_EQ(console.shows(), 0);
    }
}

TEST_F(EntryTest, HelpAndVersionPrintTheirTextAndEndWithStatusZero)
{
    EXPECT_EQ(ProgramEntry({"./zephalin", "--help"}), exitNormal);
    EXPECT_EQ(ConsoleTranscript(), kUsage);
    ConsoleTranscriptClear();
    EXPECT_EQ(ProgramEntry({"./zephalin", "/DEMO", "--version"}), exitNormal);
    EXPECT_EQ(ConsoleTranscript(), "ZEPHALIN Version 11.0F Beta\n");
    EXPECT_EQ(console.shows(), 0);
}

TEST_F(EntryTest, AnAdapterThatDoesNotOpenSaysSoBeforeTheUsageText)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"./zephalin", "/VESKO"}, "Error Initializing SCSI Card.\n"},   // the system ports: no boards
        {{"./zephalin", "/VESKO", "/BUS", "no-such.bus"},
         "Bus file \"no-such.bus\" cannot be opened.\nError Initializing SCSI Card.\n"},
        {{"./zephalin", "/QUILLET", "/B", "/BUS", "one-quillet.bus"}, "Error Initializing Sorrel Card.\n"},
        {{"./zephalin", "/SORREL", "/ASPI", "1", "/BUS", "one-quillet.bus"}, "Error Initializing Sorrel Card.\n"},
        {{"./zephalin", "/ALONE", "short.bin"}, ""},   // a header cut short: no message
    };
    std::ofstream("short.bin", std::ios::binary) << "ab";
    std::ofstream("one-quillet.bus") << "adapter 4 quillet\ntarget 0 disk\n";
    for (const Case& c : cases) {
        ConsoleTranscriptClear();
        EXPECT_EQ(ProgramEntry(c.arguments), exitStartupFailure) << c.arguments[1];
        EXPECT_EQ(ConsoleTranscript(), c.message + kUsage);
    }
    std::remove("one-quillet.bus");
}

TEST_F(EntryTest, NoQuilletControllerOrMoreThanTwoEndsTheProgramWithOne)
{
    std::ofstream("three-quillets.bus") << "adapter 0 quillet\nadapter 3 quillet\nadapter 6 quillet\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"./zephalin", "/QUILLET"}, "no controller found ! \nsevere error   0 ! \n"},
        {{"./zephalin", "/QUILLET", "/A", "/BUS", "three-quillets.bus"},
         "found to much controller only two are supported ! \nsevere error   3 ! \n"},
    };
    for (const auto& [arguments, message] : cases) {
        ConsoleTranscriptClear();
        EXPECT_EQ(ProgramEntry(arguments), exitAdapterFatal) << arguments.size();
        EXPECT_EQ(ConsoleTranscript(), message);
    }
    std::remove("three-quillets.bus");
}

TEST_F(EntryTest, TheEndOfInputAtTheVeskoQuestionOpensNothing)
{
    TestClock clock;
    TestClockScope clockScope(clock);
    std::ofstream("two-vesko.bus") << "adapter 1 vesko\nadapter 6 vesko\n";
    console.extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/VESKO", "/BUS", "two-vesko.bus"}), exitStartupFailure);
    EXPECT_EQ(ConsoleTranscript(),
              "\nWhich Vesko card do you want to use (0-1)?  Error Initializing SCSI Card.\n" + kUsage);
    std::remove("two-vesko.bus");
}

TEST_F(EntryTest, AStandAloneFileThatCannotBeOpenedIsShownInABoxBeforeTheUsageText)
{
    console.key(keyEnter);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/ALONE", "no-such-recording.bin"}), exitStartupFailure);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(ConsoleTranscript(), kUsage);
}

// A row of the screen at the operator's last key (or at an earlier one), without trailing blanks.
std::string shownrow(const RecordingConsole& console, int row, size_t keysBeforeLast = 0)
{
    std::string line = screenrow(console.shown.at(console.shown.size() - 1 - keysBeforeLast), row);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The option file beside the test program is one file for every test of
// this fixture; ctest runs them in parallel processes, so each holds a lock.
struct OptionFileTest : EntryTest {
    std::string optionFile = ProgramFilesLocate().optionFile;
    int lock = -1;
    void SetUp() override
    {
        lock = ::open((optionFile + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        EntryTest::SetUp();
        std::remove(optionFile.c_str());
    }
    void TearDown() override
    {
        std::remove(optionFile.c_str());
        std::remove((optionFile + ".bad").c_str());
        if (lock >= 0) {
            ::close(lock);
        }
    }
};

TEST_F(OptionFileTest, TheDemoBusIsShownOnTheMainScreenAndTheOptionsAreWrittenAtExit)
{
    console.extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/demo"}), exitNormal);
    const std::pair<int, std::string> rows[] = {
        {1, "                         Orvane Storage Systems Division"},
        {4, "Target  0: Unknown                     Target  8:  No Connection"},
        {6, "Target  2: Quartz Ultra SCSI           Target 10:  No Connection"},
        {7, "Target  3: Unknown                     Target 11:  No Connection"},
        {11, "Target  7: Host                        Target 15:  No Connection"},
        {20, "              Enter Option Number ==>"},
    };
    for (const auto& [row, text] : rows) {
        EXPECT_EQ(shownrow(console, row), text) << row;
    }
    EXPECT_EQ(ConsoleRowText(1), std::string(80, ' '));   // shut-down clears the screen
    std::ifstream file(optionFile, std::ios::binary);
    std::string signature(kOptionFileSignatureSize, '\0');
    ASSERT_TRUE(file.read(signature.data(), static_cast<std::streamsize>(signature.size())));
    EXPECT_EQ(signature, std::string(kOptionFileSignature, kOptionFileSignatureSize));
}

TEST_F(OptionFileTest, ADamagedOptionFileIsShownInABoxOverTheMainScreen)
{
    std::ofstream(optionFile, std::ios::binary) << "not an option file";
    console.key(keyEnter).extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/DEMO"}), exitNormal);
    // At the box's key (before the two bytes of F3): the main screen behind, the lines centred.
    EXPECT_EQ(shownrow(console, 1, 2), "                         Orvane Storage Systems Division");
    const std::pair<int, std::string> lines[] = {
        {17, "The option file cannot be used (damaged or from another program):"},
        {18, optionFile},
        {19, "Its contents are kept in"},
        {20, optionFile + ".bad"},
        {24, "Press a key to continue."},
    };
    for (const auto& [row, text] : lines) {
        const size_t column = (kConsoleColumns - text.size()) / 2;
        EXPECT_EQ(shownrow(console, row, 2).substr(column - 1, text.size()), text) << row;
    }
    // Closed, the main screen is whole again.
    EXPECT_EQ(shownrow(console, 20), "              Enter Option Number ==>");
    EXPECT_EQ(shownrow(console, 24).find("Press a key"), std::string::npos);
    std::ifstream kept(optionFile + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not an option file");
}

TEST_F(OptionFileTest, OptionsReadAtStartAreOfferedOnTheForms)
{
    OptionStore store;
    optionstoreinit(store);
    uint16_t target = 5;
    optionput(store, "TargetID", 2, &target);
    ASSERT_EQ(optionfilesave(store, optionFile), rcOk);
    console.type("4").key(keyEnter).extended(scanF3).extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/DEMO", "/WIDE"}), exitNormal);
    // The form as it was at its F3 (two key bytes before the main screen's F3).
    EXPECT_EQ(shownrow(console, 2, 3), "                              Test Unit Ready");
    EXPECT_EQ(shownrow(console, 8, 3), "                             Target    5");
}

TEST_F(OptionFileTest, StandAloneModeNeverWritesTheOptionFile)
{
    std::ofstream("header.bin", std::ios::binary).write("\x00\x01\0\0\0\0\0\0\0\0", 10);
    console.extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/ALONE", "header.bin"}), exitNormal);
    EXPECT_EQ(shownrow(console, 4), "Target  0: Unknown                     Target  8:  No Connection");
    EXPECT_FALSE(std::ifstream(optionFile).good());
    std::remove("header.bin");
}

// The file the build recorded from demo drive 6.
TEST_F(OptionFileTest, ARecordedDriveIsListedWithItsFamily)
{
    console.extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/ALONE", ZEPH_DEMO_ALONE_FILE}), exitNormal);
    EXPECT_EQ(shownrow(console, 4), "Target  0: Garnet FC-AL                Target  8:  No Connection");
    EXPECT_EQ(shownrow(console, 5), "Target  1: No Connection               Target  9:  No Connection");
}

TEST_F(OptionFileTest, TheChosenVeskoAdapterOfABusFileCarriesTheMainScreen)
{
    TestClock clock;
    TestClockScope clockScope(clock);
    std::ofstream("vesko.bus") << "adapter 1 vesko\ntarget 0 disk\n"
                                  "adapter 4 vesko\ntarget 2 family Quartz Ultra SCSI\ntarget 14 disk\n";
    console.type("1").key(keyEnter).extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/VESKO", "/BUS", "vesko.bus", "/WIDE"}), exitNormal);
    EXPECT_EQ(ConsoleTranscript(), "\nWhich Vesko card do you want to use (0-1)?  ");
    const std::pair<int, std::string> rows[] = {
        {4, "Target  0: No Connection               Target  8:  No Connection"},
        {6, "Target  2: Quartz Ultra SCSI           Target 10:  No Connection"},
        {11, "Target  7: Host                        Target 15:  No Connection"},
        {10, "Target  6: No Connection               Target 14:  Unknown"},
    };
    for (const auto& [row, text] : rows) {
        EXPECT_EQ(shownrow(console, row), text) << row;
    }
    std::remove("vesko.bus");
}

TEST_F(OptionFileTest, QuilletControllerBWithDrivesOnBothChannels)
{
    std::ofstream("quillet.bus") << "adapter 0 quillet\ntarget 0 disk\n"
                                    "adapter 3 quillet\ntarget 7 disk\ntarget 13 family Garnet Ultra SCSI\n";
    console.extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/QUILLET", "/B", "/WIDE", "/BUS", "quillet.bus"}), exitNormal);
    const std::pair<int, std::string> rows[] = {
        {4, "Target  0: No Connection               Target  8:  No Connection"},
        {11, "Target  7: Unknown                     Target 15:  Host"},
        {9, "Target  5: No Connection               Target 13:  Garnet Ultra SCSI"},
        {10, "Target  6: No Connection               Target 14:  No Connection"},
    };
    for (const auto& [row, text] : rows) {
        EXPECT_EQ(shownrow(console, row), text) << row;
    }
    std::remove("quillet.bus");
}

TEST_F(OptionFileTest, TheCommandShellComesBackToTheMainScreen)
{
    const char* savedShell = std::getenv("SHELL");
    std::string shell = savedShell != nullptr ? savedShell : "";
    setenv("SHELL", "/bin/true", 1);
    console.extended(scanF10).extended(scanF3);
    EXPECT_EQ(ProgramEntry({"./zephalin", "/DEMO"}), exitNormal);
    setenv("SHELL", shell.c_str(), 1);
    EXPECT_EQ(console.suspends(), 1);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(shownrow(console, 4), "Target  0: Unknown                     Target  8:  No Connection");
}

} // namespace
