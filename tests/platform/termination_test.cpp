#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/terminal_restore.h"

namespace {

TEST(TerminationDeathTest, AKeptSignalEndsTheProgramAtTheRelease)
{
    EXPECT_EXIT(
        {
            TerminalRestoreInstall();
            TerminationHold();
            std::raise(SIGTERM);
            std::fprintf(stderr, "kept %d;", TerminationPending());
            TerminationRelease();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "^kept 15;$");
}

TEST(TerminationDeathTest, ASecondSignalEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            TerminalRestoreInstall();
            TerminationHold();
            std::raise(SIGHUP);
            std::raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationDeathTest, AfterTheReleaseASignalEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            TerminalRestoreInstall();
            TerminationHold();
            TerminationRelease();
            std::raise(SIGHUP);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "");
}

} // namespace
