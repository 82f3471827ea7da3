#include "forms/event.h"
#include "forms/item_draw.h"
#include "forms/selection_moves.h"
#include "forms_fixture.h"

namespace {

// The main menu's box: 3 columns of 6 rows shown, 6 layout rows, 17 entries.
constexpr SelectionBoxDefinition kMenuBox = {1, 2, 13, 3, 6, 25, 6, 4};
// The target-ID row: 16 columns of one row.
constexpr SelectionBoxDefinition kTargetRow = {1, 2, 13, 16, 1, 4, 1, 16};
// Yes and No, one row shown: two layout rows of one column, or one row of two columns.
constexpr SelectionBoxDefinition kYesNoRows = {1, 2, 13, 1, 1, 4, 2, 1};
constexpr SelectionBoxDefinition kYesNoColumns = {1, 2, 13, 1, 1, 4, 1, 2};
// One column of three rows shown, 6 layout rows: the column scrolls.
constexpr SelectionBoxDefinition kScrollingColumn = {1, 2, 13, 1, 3, 8, 6, 2};
// Two of three columns shown.
constexpr SelectionBoxDefinition kScrollingRow = {1, 2, 13, 2, 6, 25, 6, 3};

struct SelectionBoxTest : FormsTest {
    std::unique_ptr<Screen> screen = screencreate(defaults());

    Item& box(const SelectionBoxDefinition& definition, int entries)
    {
        EXPECT_EQ(selectionboxadd(*screen, definition, defaults()), rcOk);
        Item& item = *itemfind(*screen, definition.id, itemSelectionBox);
        for (int index = 0; index < entries; ++index) {
            std::string text = "Entry " + std::to_string(index);
            EXPECT_EQ(selectionboxentryadd(item, {static_cast<int16_t>(index + 100), text.c_str()}), rcOk);
        }
        return item;
    }
    static SelectionBox& body(Item& item) { return std::get<SelectionBox>(item.body); }
    void TearDown() override
    {
        screendestroy(screen);
        FormsTest::TearDown();
    }
};

struct MoveCase {
    const SelectionBoxDefinition* definition;
    int entries;
    int start;
    const char* keys;
    int current;
    int32_t key;
};

const MoveCase kMoveCases[] = {
    {&kMenuBox, 17, 5, "<Down><Enter>", 6, eventEnter},
    {&kMenuBox, 17, 6, "<Up><Enter>", 5, eventEnter},
    {&kMenuBox, 17, 12, "<Right><Enter>", 12, eventEnter},
    {&kMenuBox, 17, 10, "<Right><Enter>", 16, eventEnter},
    {&kMenuBox, 17, 16, "<Left><Down><Enter>", 11, eventEnter},
    {&kMenuBox, 17, 16, "<Down><Enter>", 16, eventEnter},
    {&kMenuBox, 17, 0, "<Up><Left><Enter>", 0, eventEnter},
    {&kMenuBox, 17, 0, "<E0Right><E0Down><Enter>", 7, eventEnter},
    {&kMenuBox, 17, 0, "<PgDn><Enter>", 5, eventEnter},
    {&kMenuBox, 17, 7, "<PgDn><Enter>", 11, eventEnter},
    {&kMenuBox, 17, 11, "<PgUp><Enter>", 6, eventEnter},
    {&kMenuBox, 17, 6, "<PgUp><Enter>", 6, eventEnter},
    {&kMenuBox, 17, 13, "<PgDn><Enter>", 16, eventEnter},
    {&kMenuBox, 17, 4, " <Esc>x<Tab>", 4, eventNext},
    {&kMenuBox, 17, 4, "<ShiftTab>", 4, eventPrevious},
    {&kMenuBox, 17, 4, "<F3>", 4, eventF3},
    {&kTargetRow, 16, 0, "<Right><Right><Left><Enter>", 1, eventEnter},
    {&kTargetRow, 16, 15, "<Right><Enter>", 15, eventEnter},
    {&kTargetRow, 16, 3, "<Up>", 3, eventPrevious},
    {&kTargetRow, 16, 3, "<Down>", 3, eventNext},
    {&kYesNoRows, 2, 0, " <Enter>", 1, eventEnter},
    {&kYesNoRows, 2, 0, "  <Enter>", 0, eventEnter},
    {&kYesNoColumns, 2, 1, " <Enter>", 0, eventEnter},
    {&kYesNoColumns, 2, 0, "<Left>", 0, eventPrevious},
    {&kYesNoColumns, 2, 0, "<Right>", 0, eventNext},
    {&kYesNoRows, 3, 0, " <Enter>", 0, eventEnter},
    {&kScrollingColumn, 12, 0, "<PgDn><PgDn><Enter>", 5, eventEnter},
    {&kScrollingColumn, 12, 5, "<PgUp><Enter>", 2, eventEnter},
    {&kScrollingColumn, 12, 5, "<Right>", 5, eventNext},
    {&kScrollingColumn, 12, 5, "<Left>", 5, eventPrevious},
};

TEST_F(SelectionBoxTest, MovesThroughTheColumns)
{
    for (const MoveCase& c : kMoveCases) {
        screendestroy(screen);
        screen = screencreate(defaults());
        Item& item = box(*c.definition, c.entries);
        ASSERT_EQ(selectionboxselect(item, c.start), rcOk) << c.start;
        keysscript(console, c.keys);
        EventRecord event;
        screengetevent(event, *screen);
        std::string what = std::to_string(c.start) + " " + c.keys;
        EXPECT_EQ(body(item).current, c.current) << what;
        EXPECT_EQ(event.kind, itemSelectionBox) << what;
        EXPECT_EQ(event.key, c.key) << what;
        EXPECT_EQ(event.value, c.current + 100) << what;
        EXPECT_EQ(console.keysLeft(), 0u) << what;
    }
}

TEST_F(SelectionBoxTest, SelectBeyondTheLastEntryIsRefused)
{
    Item& item = box(kMenuBox, 17);
    EXPECT_EQ(selectionboxselect(item, 16), rcOk);
    EXPECT_EQ(body(item).current, 16);
    EXPECT_EQ(selectionboxselect(item, 17), rcFailed);
    EXPECT_EQ(selectionboxselect(item, -1), rcFailed);
    Item& empty = box({2, 1, 1, 1, 1, 5, 1, 1}, 0);
    EXPECT_EQ(selectionboxselect(empty, 0), rcFailed);
    EXPECT_EQ(selectionboxvalue(*screen, 2), -1);
}

TEST_F(SelectionBoxTest, AMoveInsideTheWindowRewritesOnlyTheTwoCells)
{
    Item& item = box(kMenuBox, 17);
    SelectionBox& menu = body(item);
    screendraw(*screen, true);
    selectionboxdraw(menu, true);
    // A mark over entry 8 stays unless the whole window is written again.
    ConsoleMoveTo(15, 27);
    ConsoleWrite("#");
    ConsoleScreen marked = ConsoleState();

    ASSERT_TRUE(selectionmovedown(menu));
    selectionboxdraw(menu, true);
    EXPECT_EQ(cellschanged(marked, ConsoleState()), 2 * 25);
    EXPECT_EQ(ConsoleCellAt(15, 27).character, '#');
    EXPECT_EQ(ConsoleCellAt(13, 2), (ConsoleCell{'E', 7, 1}));
    EXPECT_EQ(ConsoleCellAt(14, 2), (ConsoleCell{'E', 14, 1}));

    // Down from the column's last row goes to the next column's top: the window is written again.
    ASSERT_EQ(selectionboxselect(item, 5), rcOk);
    ASSERT_TRUE(selectionmovedown(menu));
    selectionboxdraw(menu, true);
    EXPECT_EQ(ConsoleCellAt(15, 27).character, 'E');
    EXPECT_EQ(cells(13, 27, 7), "Entry 6");
    EXPECT_EQ(ConsoleCellAt(13, 27), (ConsoleCell{'E', 14, 1}));
}

TEST_F(SelectionBoxTest, ScrollingWindowsShowTheirEntries)
{
    Item& columns = box(kScrollingRow, 17);
    keysscript(console, "<Right><Right><F3>");
    EventRecord event;
    screengetevent(event, *screen);
    EXPECT_EQ(body(columns).current, 12);
    EXPECT_EQ(cells(13, 2, 50), "Entry 6                  Entry 12                 ");
    EXPECT_EQ(cells(17, 27, 25), "Entry 16                 ");
    EXPECT_EQ(cells(18, 27, 25), std::string(25, ' '));   // past the last entry
    EXPECT_EQ(ConsoleCellAt(18, 27), (ConsoleCell{' ', 0, 7}));
    EXPECT_EQ(ConsoleCellAt(13, 27), (ConsoleCell{'E', 15, 7}));

    screendestroy(screen);
    screen = screencreate(defaults());
    Item& rows = box(kScrollingColumn, 12);
    keysscript(console, "<Down><Down><Down><Down><F3>");
    screengetevent(event, *screen);
    EXPECT_EQ(body(rows).current, 4);
    EXPECT_EQ(cells(13, 2, 8), "Entry 2 ");
    EXPECT_EQ(cells(15, 2, 8), "Entry 4 ");
    EXPECT_EQ(ConsoleCellAt(15, 2), (ConsoleCell{'E', 15, 7}));
}

TEST_F(SelectionBoxTest, AnEmptyBoxIsBlankAndAnswersMinusOne)
{
    ConsoleSetBackground(4);
    ConsoleClear();
    box({3, 5, 5, 2, 2, 3, 2, 1}, 0);
    keysscript(console, "<Down><Enter>");
    EventRecord event;
    screengetevent(event, *screen);
    EXPECT_EQ(event.value, -1);
    EXPECT_EQ(event.id, 3);
    for (int row : {5, 6}) {
        EXPECT_EQ(cells(row, 5, 6), "      ");
        EXPECT_EQ(ConsoleCellAt(row, 10), (ConsoleCell{' ', 0, 7})) << row;
    }
}

} // namespace
