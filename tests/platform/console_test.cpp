#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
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

// A back end that keeps a terminal's interval and notes when each show came
// and what row 1 held.
struct TimedConsole : HeadlessConsole {
    struct Shown {
        int64_t at;
        std::string row;
    };
    std::vector<Shown> shown;
    TimedConsole() { throttle(33); }
    void show(const ConsoleScreen& screen, bool force) override
    {
        shown.push_back({ClockMonotonicMilliseconds(), ConsoleRowText(1).substr(0, 4)});
        HeadlessConsole::show(screen, force);
    }
};

struct ThrottledConsoleTest : ::testing::Test {
    TimedConsole console;
    HeadlessConsoleScope scope{console};
    TestClock clock;
    TestClockScope clockScope{clock};

    static void write(std::string_view text)
    {
        ConsoleMoveTo(1, 1);
        ConsoleWrite(text);
    }
};

TEST_F(ThrottledConsoleTest, RefreshesKeepToTheIntervalAndShowOnlyChanges)
{
    write("one ");
    ConsoleRefresh();
    ASSERT_EQ(console.shown.size(), 1u);
    write("two ");
    ConsoleRefresh();
    clock.advanceMilliseconds(32);
    EXPECT_FALSE(ConsoleKeyPending());
    EXPECT_EQ(console.shown.size(), 1u);   // held back
    clock.advanceMilliseconds(1);
    ConsoleRefresh();
    ASSERT_EQ(console.shown.size(), 2u);
    EXPECT_EQ(console.shown[1].row, "two ");
    EXPECT_EQ(console.shown[1].at, 33);
    clock.advanceMilliseconds(100);
    ConsoleRefresh();
    ConsoleKeyPending();
    EXPECT_EQ(console.shown.size(), 2u);   // nothing changed
}

// A change held back by the interval reaches the back end as a wait begins.
TEST_F(ThrottledConsoleTest, EveryWaitShowsTheHeldChangeFirst)
{
    struct Case {
        const char* name;
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"Delay", [] { Delay(30); }},
        {"sleep", [] { ClockSleepMilliseconds(250); }},
        {"key read", [this] {
             console.key('x');
             ConsoleReadKey();
         }},
    };
    for (const Case& c : cases) {
        write("busy");
        ConsoleRefresh();
        write("wait");
        ConsoleRefresh();
        const size_t before = console.shown.size();
        const int64_t begun = ClockMonotonicMilliseconds();
        c.wait();
        ASSERT_EQ(console.shown.size(), before + 1) << c.name;
        EXPECT_EQ(console.shown.back().row, "wait") << c.name;
        EXPECT_EQ(console.shown.back().at, begun) << c.name;
        clock.advanceMilliseconds(33);
    }
}

} // namespace
