#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/headless_console.h"

namespace {

struct ConsoleTest : ::testing::Test {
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

TEST_F(ConsoleTest, WriteStopsAtTheLastColumnInTheCurrentColours)
{
    ConsoleSetForeground(14);
    ConsoleSetBackground(1);
    ConsoleMoveTo(3, 78);
    ConsoleWrite("ABCD");
    EXPECT_EQ(ConsoleRowText(3).substr(76), " ABD");
    EXPECT_EQ(ConsoleCellAt(3, 78), (ConsoleCell{'A', 14, 1}));
    EXPECT_EQ(ConsoleCellAt(3, 77), (ConsoleCell{' ', 7, 0}));
}

TEST_F(ConsoleTest, ColoursAndPositionsAreClamped)
{
    ConsoleSetForeground(0x1F);
    ConsoleSetBackground(0x0C);
    EXPECT_EQ(ConsoleForeground(), 0x0F);
    EXPECT_EQ(ConsoleBackground(), 0x04);
    ConsoleMoveTo(40, 0);
    EXPECT_EQ(ConsoleState().cursorRow, 25);
    EXPECT_EQ(ConsoleState().cursorColumn, 1);
}

TEST_F(ConsoleTest, PrintScrollsAtTheBottomAndKeepsATranscript)
{
    for (int line = 1; line <= 26; ++line) {
        ConsolePrint("line " + std::to_string(line) + "\n");
    }
    EXPECT_EQ(ConsoleRowText(1).substr(0, 7), "line 3 ");
    EXPECT_EQ(ConsoleRowText(24).substr(0, 7), "line 26");
    EXPECT_EQ(ConsoleTranscript().substr(0, 14), "line 1\nline 2\n");
}

TEST_F(ConsoleTest, ScriptedKeysComeAsDosBytesAndRunningOutThrows)
{
    console.type("a").extended(scanF2).pause(2).key(keyEnter);
    EXPECT_EQ(ConsoleReadKey(), 'a');
    EXPECT_EQ(ConsoleReadKey(), 0x00);
    EXPECT_EQ(ConsoleReadKey(), 0x3C);
    EXPECT_FALSE(ConsoleKeyPending());
    EXPECT_FALSE(ConsoleKeyPending());
    EXPECT_TRUE(ConsoleKeyPending());
    EXPECT_EQ(ConsoleReadKey(), 0x0D);
    EXPECT_THROW(ConsoleReadKey(), HeadlessKeysExhausted);
}

} // namespace
