#include <gtest/gtest.h>

#include "forms/help_hints.h"
#include "forms/help_hooks.h"
#include "forms/pick_lists.h"
#include "forms/screen.h"
#include "platform/headless_console.h"

namespace {

// Keeps row 25 as it was shown at each key read.
struct RowRecorder : HeadlessConsole {
    std::vector<std::string> rows25;
    void show(const ConsoleScreen& screen, bool force) override
    {
        std::string row;
        for (const ConsoleCell& cell : screen.cells[24]) {
            row += static_cast<char>(cell.character);
        }
        rows25.push_back(row);
        HeadlessConsole::show(screen, force);
    }
};

TEST(ShippedHints, TargetIdPickShowsItsHintWhilePicking)
{
    RowRecorder console;
    HeadlessConsoleScope scope(console);
    helphintsinstall();
    ASSERT_EQ(screenstartup(ZEPH_SHIPPED_HELP_FILE), rcOk);
    console.extended(scanRight).key(keyEnter);
    std::string result;
    targetidpick(result, 17, 5);
    EXPECT_EQ(result, "1");
    ASSERT_FALSE(console.rows25.empty());
    EXPECT_EQ(console.rows25.front().substr(0, 13), "Left/Right mo");
    EXPECT_EQ(ConsoleRowText(25), std::string(80, ' '));
    screenshutdown();
    helphooksinstall(nullptr);
}

} // namespace
