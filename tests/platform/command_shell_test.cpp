#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "platform/command_shell.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"

namespace {

struct CommandShellTest : ::testing::Test {
    HeadlessConsole console;
    HeadlessConsoleScope scope{console};
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zeph-shell-" + std::to_string(::getpid()));
    std::string savedShell = std::getenv("SHELL") != nullptr ? std::getenv("SHELL") : "";

    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        ConsoleClear();
        ConsoleSetForeground(14);
        ConsoleSetBackground(1);
        ConsoleMoveTo(3, 5);
        ConsoleWrite("Main screen");
        ConsoleShowCursor(false);
    }
    void TearDown() override
    {
        setenv("SHELL", savedShell.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    std::string writeShell(const std::string& body)
    {
        std::filesystem::path script = folder / "shell.sh";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        chmod(script.c_str(), 0700);
        return script.string();
    }
    void expectScreenBack()
    {
        EXPECT_EQ(ConsoleRowText(3).substr(0, 20), "    Main screen     ");
        EXPECT_EQ(ConsoleCellAt(3, 5), (ConsoleCell{'M', 14, 1}));
        EXPECT_EQ(ConsoleCellAt(1, 1), (ConsoleCell{' ', 7, 0}));
        EXPECT_FALSE(ConsoleState().cursorVisible);
        EXPECT_EQ(ConsoleForeground(), 14);
        EXPECT_EQ(ConsoleBackground(), 1);
        EXPECT_EQ(console.suspends(), 1);
    }
};

TEST_F(CommandShellTest, RunsTheUsersShellAndPutsTheScreenBack)
{
    std::string mark = (folder / "ran").string();
    setenv("SHELL", writeShell("echo ran > " + mark).c_str(), 1);
    EXPECT_EQ(CommandShellRun(), rcOk);
    EXPECT_TRUE(std::filesystem::exists(mark));
    expectScreenBack();
}

TEST_F(CommandShellTest, AShellThatCannotStartIsAFailureAndTheScreenComesBack)
{
    setenv("SHELL", (folder / "missing-shell").c_str(), 1);
    EXPECT_EQ(CommandShellRun(), rcFailed);
    expectScreenBack();
}

} // namespace
