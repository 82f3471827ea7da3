#include <vector>

#include "forms/display.h"
#include "forms/event.h"
#include "forms/help_hooks.h"
#include "forms_fixture.h"

namespace {

struct EventLoop : FormsTest {
    std::unique_ptr<Screen> screen = screencreate(defaults());

    // Ring: field 1, label 0, box 2 (two entries), field 3 (disabled), field 4.
    void SetUp() override
    {
        FormsTest::SetUp();
        ASSERT_EQ(entryfieldadd(*screen, {1, 10, 3, 4, 4, fieldText}, defaults()), rcOk);
        ASSERT_EQ(textadd(*screen, {0, 1, 3, 5, "Label"}, defaults()), rcOk);
        ASSERT_EQ(selectionboxadd(*screen, {2, 10, 5, 1, 2, 4, 2, 1}, defaults()), rcOk);
        Item& box = *itemfind(*screen, 2, itemSelectionBox);
        ASSERT_EQ(selectionboxentryadd(box, {0, "Yes"}), rcOk);
        ASSERT_EQ(selectionboxentryadd(box, {1, "No"}), rcOk);
        ASSERT_EQ(entryfieldadd(*screen, {3, 10, 7, 4, 4, fieldText}, defaults()), rcOk);
        ASSERT_EQ(entryfieldadd(*screen, {4, 10, 8, 4, 4, fieldText}, defaults()), rcOk);
        ASSERT_EQ(itemenable(false, *screen, itemEntryField, 3), rcOk);
    }
    void TearDown() override
    {
        screendestroy(screen);
        FormsTest::TearDown();
    }
    // (kind, id) of the item each event came from, and of the item focused after it.
    std::vector<std::pair<int, int>> events(std::string_view keys, int count)
    {
        keysscript(console, keys);
        std::vector<std::pair<int, int>> seen;
        for (int i = 0; i < count; ++i) {
            EventRecord event;
            screengetevent(event, *screen);
            seen.emplace_back(event.kind, event.id);
            seen.emplace_back(screen->focused->kind(), screen->focused->id);
        }
        return seen;
    }
};

using P = std::pair<int, int>;

TEST_F(EventLoop, TabAndShiftTabWrapAndSkipTextAndDisabledItems)
{
    EXPECT_EQ(events("<Tab><Tab><Tab>", 3), (std::vector<P>{{3, 1}, {1, 2}, {1, 2}, {3, 4}, {3, 4}, {3, 1}}));
    EXPECT_EQ(events("<ShiftTab><ShiftTab>", 2), (std::vector<P>{{3, 1}, {3, 4}, {3, 4}, {1, 2}}));
    // Enter moves on like Tab; a function key leaves the focus where it was.
    EXPECT_EQ(events("<Enter><F3>", 2), (std::vector<P>{{1, 2}, {3, 4}, {3, 4}, {3, 4}}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(EventLoop, FocusSetFocusBackAndHighIds)
{
    ASSERT_EQ(focusset(*screen, 4, itemEntryField), rcOk);
    focusback(*screen);
    EXPECT_EQ(screen->focused, itemfind(*screen, 2, itemSelectionBox));
    // A field of a high id goes in front of the focused box: Shift+Tab reaches it next.
    ASSERT_EQ(entryfieldadd(*screen, {5000, 10, 10, 4, 4, fieldText}, defaults()), rcOk);
    EXPECT_EQ(events("<ShiftTab>", 1), (std::vector<P>{{1, 2}, {3, 5000}}));
    // Focused on a disabled item, the next event starts at the next enabled one.
    ASSERT_EQ(focusset(*screen, 3, itemEntryField), rcOk);
    EXPECT_EQ(events("<F2>", 1), (std::vector<P>{{3, 4}, {3, 4}}));
}

TEST_F(EventLoop, AScreenWithNothingToFocusReturnsAtOnce)
{
    EventRecord event;
    event.kind = 9;
    event.key = 99;
    std::unique_ptr<Screen> empty = screencreate(defaults());
    screengetevent(event, *empty);
    ASSERT_EQ(textadd(*empty, {0, 1, 1, 1, "L"}, defaults()), rcOk);
    screengetevent(event, *empty);
    EXPECT_EQ(event.kind, 9);
    EXPECT_EQ(event.key, 99);
    screendestroy(empty);
}

// Help hooks that show "hint" and blank the row as the help module does.
std::vector<std::string> gHookCalls;

void hintshow(const Screen&, const Item& item)
{
    gHookCalls.push_back("show " + std::to_string(item.id));
    lineclear(25);
    ConsoleMoveTo(25, 1);
    textwrite(item.hint.value_or(""), 79);
}

void hintclear(const Screen&)
{
    gHookCalls.push_back("clear");
    lineclear(25);
}

constexpr HelpHooks kHooks = {nullptr, nullptr, nullptr, hintshow, hintclear};

TEST_F(EventLoop, HintsAreShownAroundEachEditorRunOnlyWhenAttached)
{
    helphooksinstall(&kHooks);
    gHookCalls.clear();
    events("<Tab>", 1);
    EXPECT_TRUE(gHookCalls.empty());

    screen->hintsAttached = true;
    itemfind(*screen, 2, itemSelectionBox)->hint = "Choose yes or no";
    ConsoleMoveTo(25, 1);
    events("<Tab>", 1);
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"show 2", "clear"}));
    // While the box was edited its hint stood on row 25.
    EXPECT_EQ(console.shown.back().cells[24][0].character, 'C');
    EXPECT_EQ(cells(25, 1, 16), std::string(16, ' '));
    helphooksinstall(nullptr);
}

} // namespace
