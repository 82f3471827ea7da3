#include "forms/display.h"
#include "forms/event.h"
#include "forms/help_hooks.h"
#include "forms_fixture.h"

namespace {

struct Display : FormsTest {};

TEST_F(Display, LineClearLeavesTheLastCellOfTheRow)
{
    ConsoleSetForeground(14);
    ConsoleSetBackground(4);
    ConsoleClear();
    lineclear(25);
    EXPECT_EQ(ConsoleCellAt(25, 1), (ConsoleCell{' ', 7, 0}));
    EXPECT_EQ(ConsoleCellAt(25, 79), (ConsoleCell{' ', 7, 0}));
    EXPECT_EQ(ConsoleCellAt(25, 80), (ConsoleCell{' ', 14, 4}));
}

TEST_F(Display, TextWriteAndAreaFill)
{
    ConsoleMoveTo(3, 5);
    textwrite("abcdef", 3);   // the text is written whole; width only pads
    textwrite("xy", 4);
    textwrite({}, 2);
    EXPECT_EQ(cells(3, 5, 14), "abcdefxy      ");
    areafill(15, 2, 10, 5, 3, 2);
    EXPECT_EQ(ConsoleCellAt(5, 10), (ConsoleCell{' ', 15, 2}));
    EXPECT_EQ(ConsoleCellAt(6, 12), (ConsoleCell{' ', 15, 2}));
    EXPECT_EQ(ConsoleCellAt(6, 13), (ConsoleCell{' ', 7, 0}));
    EXPECT_EQ(ConsoleCellAt(7, 10), (ConsoleCell{' ', 7, 0}));
}

TEST_F(Display, EntryFieldHomeRedrawsTheFieldFocusedFromItsStart)
{
    std::unique_ptr<Screen> screen = screencreate(defaults());
    ASSERT_EQ(entryfieldadd(*screen, {0, 40, 20, 3, 8, fieldNumeric}, defaults()), rcOk);
    keysscript(console, "12345<Enter>");
    EventRecord event;
    screengetevent(event, *screen);
    EXPECT_EQ(cells(20, 40, 3), "45 ");
    entryfieldhome(*itemfind(*screen, 0, itemEntryField));
    EXPECT_EQ(cells(20, 40, 3), "123");
    EXPECT_EQ(ConsoleCellAt(20, 40), (ConsoleCell{'1', 14, 1}));
    screendestroy(screen);
}

ResultCode loadanswer(const std::string& path) { return path == "Zephalin.Hlp" ? rcOk : rcFailed; }

TEST_F(Display, StartUpAnswersWhatTheHelpLoadAnswered)
{
    EXPECT_EQ(screenstartup("Zephalin.Hlp"), rcFailed);   // no help module installed
    constexpr HelpHooks hooks = {loadanswer, nullptr, nullptr, nullptr, nullptr};
    helphooksinstall(&hooks);
    EXPECT_EQ(screenstartup("Zephalin.Hlp"), rcOk);
    EXPECT_EQ(screenstartup("missing"), rcFailed);
    helphooksinstall(nullptr);
    ConsoleShowCursor(false);
    ConsoleSetCursorShape(kCursorInsert);
    screenshutdown();
    EXPECT_TRUE(ConsoleState().cursorVisible);
    EXPECT_EQ(ConsoleState().cursorShape, kCursorNormal);
}

} // namespace
