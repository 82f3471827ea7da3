#include <vector>

#include "forms/event.h"
#include "forms_fixture.h"
#include "platform/terminal_colours.h"

namespace {

struct ScreenModel : FormsTest {
    std::unique_ptr<Screen> screen = screencreate(defaults());

    void field(uint16_t id, uint16_t column = 1, uint16_t row = 1, uint16_t width = 5, uint16_t maxLength = 5,
               uint16_t numeric = fieldText)
    {
        ASSERT_EQ(entryfieldadd(*screen, {id, column, row, width, maxLength, numeric}, defaults()), rcOk);
    }
    void label(uint16_t id, const char* text, uint16_t length, uint16_t column = 1, uint16_t row = 1)
    {
        ASSERT_EQ(textadd(*screen, {id, column, row, length, text}, defaults()), rcOk);
    }
    void box(uint16_t id)
    {
        ASSERT_EQ(selectionboxadd(*screen, {id, 1, 10, 1, 2, 5, 2, 1}, defaults()), rcOk);
    }
    // (kind, id) of every item in ring order.
    std::vector<std::pair<int, int>> ring() const
    {
        std::vector<std::pair<int, int>> order;
        for (const auto& item : screen->items) {
            order.emplace_back(item->kind(), item->id);
        }
        return order;
    }
    void TearDown() override
    {
        screendestroy(screen);
        FormsTest::TearDown();
    }
};

TEST_F(ScreenModel, SameIdOnceForEachKind)
{
    field(0);
    label(0, "Label", 5);
    box(0);
    ASSERT_NE(itemfind(*screen, 0, itemEntryField), nullptr);
    EXPECT_EQ(itemfind(*screen, 0, itemEntryField)->kind(), itemEntryField);
    EXPECT_EQ(itemfind(*screen, 0, itemText)->kind(), itemText);
    EXPECT_EQ(itemfind(*screen, 0, itemSelectionBox)->kind(), itemSelectionBox);
    EXPECT_EQ(itemfind(*screen, 1, itemText), nullptr);
    EXPECT_EQ(focusset(*screen, 1, itemText), rcFailed);
    EXPECT_EQ(itemenable(false, *screen, itemSelectionBox, 1), rcFailed);
}

TEST_F(ScreenModel, HighIdsGoInFrontOfTheFocusedItem)
{
    field(1);
    field(2);
    field(3);
    ASSERT_EQ(focusset(*screen, 2, itemEntryField), rcOk);
    field(5000);
    label(5001, "T", 1);
    box(6000);
    using P = std::pair<int, int>;
    EXPECT_EQ(ring(), (std::vector<P>{{3, 1}, {3, 5000}, {1, 6000}, {3, 2}, {3, 3}, {2, 5001}}));

    // In front of the first item is the end of the ring; without a focus, the end too.
    ASSERT_EQ(focusset(*screen, 1, itemEntryField), rcOk);
    field(7000);
    EXPECT_EQ(ring().back(), (P{3, 7000}));
    screen->focused = nullptr;
    field(7001);
    EXPECT_EQ(ring().back(), (P{3, 7001}));
}

TEST_F(ScreenModel, RemovingTheFocusedItemFocusesItsSuccessor)
{
    field(1);
    field(2);
    field(3);
    ASSERT_EQ(focusset(*screen, 2, itemEntryField), rcOk);
    itemremove(*screen, *itemfind(*screen, 2, itemEntryField));
    EXPECT_EQ(screen->focused, itemfind(*screen, 3, itemEntryField));
    // The last item's successor is the first.
    itemremove(*screen, *itemfind(*screen, 3, itemEntryField));
    EXPECT_EQ(screen->focused, itemfind(*screen, 1, itemEntryField));
    itemremove(*screen, *itemfind(*screen, 1, itemEntryField));
    EXPECT_EQ(screen->focused, nullptr);
    EXPECT_TRUE(screen->items.empty());
}

TEST_F(ScreenModel, RangeRemovalTakesAFieldBeforeATextBeforeABox)
{
    for (uint16_t id = 2000; id <= 2003; ++id) {
        label(id, "Drive", 5);
    }
    field(2001);
    box(2002);
    EXPECT_EQ(itemrangeremove(*screen, 2000, 2006), rcFailed);
    using P = std::pair<int, int>;
    EXPECT_EQ(ring(), (std::vector<P>{{2, 2001}, {1, 2002}}));
    EXPECT_EQ(itemrangeremove(*screen, 2001, 2002), rcOk);
    EXPECT_TRUE(ring().empty());
}

TEST_F(ScreenModel, TextsAreCutToWhatTheItemHolds)
{
    // Packed rows without terminators: the copy stops after length characters.
    static constexpr char kPacked[] = "Target  0:Target  1:";
    label(0, kPacked + 10, 10, 1, 4);
    label(1, "Short", 10, 20, 4);
    screendraw(*screen, true);
    EXPECT_EQ(cells(4, 1, 12), "Target  1:  ");
    EXPECT_EQ(cells(4, 20, 11), "Short      ");

    field(0, 1, 6, 4, 6);
    EXPECT_EQ(entryfieldsettext(*screen, "1234567890", 0), rcOk);
    EXPECT_STREQ(entryfieldtext(*screen, 0), "123456");
    EXPECT_EQ(entryfieldsettext(*screen, std::string_view("ab\0cd", 5), 0), rcOk);
    EXPECT_STREQ(entryfieldtext(*screen, 0), "ab");
    EXPECT_EQ(entryfieldsettext(*screen, "x", 9), rcFailed);
    EXPECT_EQ(entryfieldtext(*screen, 9), nullptr);

    EXPECT_EQ(textset(*screen, 1, "Much longer text", true), rcOk);
    EXPECT_EQ(cells(4, 20, 11), "Much longe ");
    EXPECT_EQ(textset(*screen, 7, "x", true), rcFailed);
}

TEST_F(ScreenModel, NumbersOfEntryFields)
{
    struct Case {
        const char* text;
        uint16_t numeric;
        int32_t number;
        int32_t hex;
        int64_t wide;
    };
    const Case cases[] = {
        {"0x1F", fieldNumeric, 31, 0, 31},   // the hexadecimal reading takes no prefix
        {"0X1f", fieldNumeric, 31, 0, 31},
        {"123", fieldNumeric, 123, 0x123, 123},
        {"", fieldNumeric, 0, 0, 0},
        {"123", fieldText, 0, 0x123, 0},
        {"3999999999", fieldNumeric, static_cast<int32_t>(3999999999u), static_cast<int32_t>(0x99999999u), 3999999999},
        {"0xFFFFFFFF", fieldNumeric, -1, 0, 0xFFFFFFFF},
        {"0x100000000", fieldNumeric, 0, 0, 0x100000000},   // the 32-bit readings wrap, the wide one does not
        {"0xFFFFFFFFFFFF", fieldNumeric, -1, 0, 0xFFFFFFFFFFFF},
        {"12a", fieldNumeric, 12, 0x12a, 12},   // a remembered text from outside ends at a stray character
        {"0x", fieldNumeric, 0, 0, 0},
    };
    for (const Case& c : cases) {
        screendestroy(screen);
        screen = screencreate(defaults());
        field(0, 1, 1, 14, 14, c.numeric);
        entryfieldsettext(*screen, c.text, 0);
        EXPECT_EQ(entryfieldnumber(*screen, 0), c.number) << c.text;
        EXPECT_EQ(entryfieldhex(*screen, 0), c.hex) << c.text;
        EXPECT_EQ(entryfieldwide(*screen, 0), c.wide) << c.text;
    }
    EXPECT_EQ(entryfieldnumber(*screen, 5), -1);
    EXPECT_EQ(entryfieldhex(*screen, 5), -1);
    EXPECT_EQ(entryfieldwide(*screen, 5), -1);
}

TEST_F(ScreenModel, BoxValuesAndTexts)
{
    box(0);
    EXPECT_EQ(selectionboxvalue(*screen, 0), -1);
    EXPECT_EQ(selectionboxtext(*screen, 0), nullptr);
    Item* item = itemfind(*screen, 0, itemSelectionBox);
    ASSERT_EQ(selectionboxentryadd(*item, {-2, "Yes please"}), rcOk);
    ASSERT_EQ(selectionboxentryadd(*item, {7, "No"}), rcOk);
    EXPECT_EQ(selectionboxvalue(*screen, 0), -2);
    EXPECT_STREQ(selectionboxtext(*screen, 0), "Yes p");   // cut to the column width
    ASSERT_EQ(selectionboxselect(*item, 1), rcOk);
    EXPECT_EQ(selectionboxvalue(*screen, 0), 7);
    EXPECT_EQ(selectionboxvalue(*screen, 1), -1);
    EXPECT_EQ(selectionboxtext(*screen, 1), nullptr);
}

TEST_F(ScreenModel, DrawingSkipsDisabledItemsAndClearsInSevenOnZero)
{
    ConsoleSetBackground(3);
    ConsoleClear();
    label(0, "Shown", 5, 0, 0);   // row and column 0 are row and column 1
    label(1, "Hidden", 6, 10, 1);
    field(0, 20, 1, 4, 4);
    entryfieldsettext(*screen, "ab", 0);
    ASSERT_EQ(itemenable(false, *screen, itemText, 1), rcOk);
    screendraw(*screen, true);
    EXPECT_EQ(ConsoleRowText(1).substr(0, 24), "Shown              ab   ");
    EXPECT_EQ(ConsoleCellAt(1, 1), (ConsoleCell{'S', 7, 1}));
    EXPECT_EQ(ConsoleCellAt(1, 10), (ConsoleCell{' ', 7, 0}));
    EXPECT_EQ(ConsoleCellAt(1, 23), (ConsoleCell{' ', 15, 7}));   // unfocused field, padded to its width
    EXPECT_FALSE(ConsoleState().cursorVisible);
}

TEST_F(ScreenModel, ColoursTakeTheScreenDefaultsFor16And8)
{
    ColourSet given = {16, 16, 16, 16, 8, 8, 8, 8};
    given[slotCurrentUnfocused] = 12;
    given[slotCurrentUnfocused + slotBackground] = 2;
    ASSERT_EQ(entryfieldadd(*screen, {0, 1, 3, 3, 3, fieldText}, given), rcOk);
    ASSERT_EQ(textadd(*screen, {0, 1, 4, 1, "L"}, given), rcOk);
    screendraw(*screen, false);
    EXPECT_EQ(ConsoleCellAt(3, 1), (ConsoleCell{' ', 12, 2}));
    EXPECT_EQ(ConsoleCellAt(4, 1), (ConsoleCell{'L', 7, 1}));
    const EntryField& field = std::get<EntryField>(itemfind(*screen, 0, itemEntryField)->body);
    EXPECT_EQ(field.colours[slotCurrent], 14);
    EXPECT_EQ(field.colours[slotCurrent + slotBackground], 1);
}

struct MonochromeModel : FormsTest {
    MonochromeModel() : FormsTest(kVideoModeMonochrome) {}
};

TEST_F(MonochromeModel, DefaultsAndLabelSubstitution)
{
    EXPECT_TRUE(screenmonochrome());
    EXPECT_EQ(defaults(), (ColourSet{0, 15, 15, 1, 1, 0, 1, 0}));
    std::unique_ptr<Screen> screen = screencreate(defaults());
    ColourSet greyOnBlue = defaults();
    greyOnBlue[slotRows] = 7;
    greyOnBlue[slotRows + slotBackground] = 1;
    ColourSet greyOnBlack = greyOnBlue;
    greyOnBlack[slotRows + slotBackground] = 0;
    ASSERT_EQ(textadd(*screen, {0, 1, 1, 1, "A"}, greyOnBlue), rcOk);
    ASSERT_EQ(textadd(*screen, {1, 1, 2, 1, "B"}, greyOnBlack), rcOk);
    screendraw(*screen, true);
    EXPECT_EQ(ConsoleCellAt(1, 1), (ConsoleCell{'A', 0, 1}));
    EXPECT_EQ(ConsoleCellAt(2, 1), (ConsoleCell{'B', 7, 0}));
    screendestroy(screen);
}

// What a terminal without colours makes of a cell.
std::string monochromelook(const ConsoleCell& cell)
{
    TerminalLook look = TerminalLookFor(cell.foreground, cell.background, 2, true);
    std::string text = look.bold ? "bold" : "";
    text += look.underline ? "underline" : "";
    text += look.reverse ? "reverse" : "";
    return text.empty() ? "plain" : text;
}

// The cells keep the black-and-white colour set; on the terminal the current
// entry and the focused item stand out as they do on a colour screen.
TEST_F(MonochromeModel, EveryWidgetKindStandsOutOnAMonochromeTerminal)
{
    std::unique_ptr<Screen> screen = screencreate(defaults());
    ColourSet label = defaults();
    label[slotRows] = 7;
    label[slotRows + slotBackground] = 1;
    ASSERT_EQ(textadd(*screen, {0, 1, 1, 5, "Label"}, label), rcOk);
    ASSERT_EQ(entryfieldadd(*screen, {0, 1, 3, 6, 6, fieldText}, defaults()), rcOk);
    entryfieldsettext(*screen, "field", 0);
    for (uint16_t id : {1, 2}) {
        ASSERT_EQ(selectionboxadd(*screen, {id, static_cast<uint16_t>(id == 1 ? 1 : 10), 5, 1, 3, 5, 3, 1}, defaults()),
                  rcOk);
        Item& box = *itemfind(*screen, id, itemSelectionBox);
        for (const char* entry : {"one", "two", "six"}) {
            ASSERT_EQ(selectionboxentryadd(box, {0, entry}), rcOk);
        }
        selectionboxselect(box, 1);
    }
    screendraw(*screen, true);
    keysscript(console, "<Tab><F3>");
    EventRecord event;
    screengetevent(event, *screen);   // read with the field focused
    screengetevent(event, *screen);   // read with the first box focused
    ASSERT_GE(console.shown.size(), 2u);

    struct Case {
        bool boxFocused;
        int row, column;
        ConsoleCell cell;
        const char* look;
    };
    const Case cases[] = {
        {false, 1, 1, {'L', 0, 1}, "plain"},       // label
        {false, 3, 1, {'f', 15, 1}, "bold"},       // focused field
        {false, 5, 1, {'o', 15, 0}, "bold"},       // box without focus: rows
        {false, 6, 1, {'t', 1, 0}, "underline"},   // and its current entry
        {true, 3, 1, {'f', 1, 0}, "underline"},    // field without focus
        {true, 5, 1, {'o', 0, 1}, "plain"},        // focused box: rows
        {true, 6, 1, {'t', 15, 1}, "bold"},        // and its current entry
        {true, 5, 10, {'o', 15, 0}, "bold"},
        {true, 6, 10, {'t', 1, 0}, "underline"},
    };
    for (const Case& c : cases) {
        const ConsoleScreen& shown = c.boxFocused ? console.shown.back() : console.shown.front();
        const ConsoleCell& cell = shown.cells[c.row - 1][c.column - 1];
        EXPECT_EQ(cell, c.cell) << c.row << "," << c.column << (c.boxFocused ? " box focused" : "");
        EXPECT_EQ(monochromelook(cell), c.look) << c.row << "," << c.column << (c.boxFocused ? " box focused" : "");
    }
    screendestroy(screen);
}

TEST_F(ScreenModel, ColourDefaultsOnAColourDisplay)
{
    EXPECT_FALSE(screenmonochrome());
    EXPECT_EQ(defaults(), (ColourSet{7, 0, 14, 15, 1, 7, 1, 7}));
}

} // namespace
