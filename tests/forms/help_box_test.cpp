/*
 * Opens the help box with F1 over small forms and checks its text, colours, scrolling and the
 * screen it leaves behind. SetUp writes a help file built from kTopics and starts the form library
 * on it; a form's topic name then ties its items to hints by kind and id. Since screengetevent
 * does not return for F1, a script holds the keys for the box, one that closes it and a final F2
 * that ends the call. The tests then pick the box's screens out of console.shown.
 */
#include <string>
#include <vector>

#include "forms/event.h"
#include "forms/help_hints.h"
#include "forms/help_hooks.h"
#include "forms/screen_definition.h"
#include "forms_fixture.h"
#include "help_file_image.h"
#include "tests/platform/scratch_directory.h"

namespace {

constexpr char kNoYes[][4] = {"NO", "YES"};

// Four rows under column heads, a labelled field, a box without a label, a
// disabled field and a legend whose last key has no meaning beside it.
constexpr FormItem kRowItems[] = {
    formtext(0, 3, 0, "%d", kPlain),
    formbox(0, 7, 0, 3, kOneOfTwo, kNoYes),
    formfield(0, 15, 0, 10, 10, fieldText),
};
// Rows 0 to 3 stand on screen rows 5 to 8 with ids 100, 200, 300 and 400, the ids that the hints
// in kTopics name.
constexpr RowGroup kRows = {100, 100, 5, 4, kRowItems};
constexpr FormItem kItems[] = {
    formfield(1, 40, 10, 5, 5, fieldNumeric),
    formbox(2, 40, 12, 3, kOneOfTwo, kNoYes),
    formdisabled(formfield(3, 40, 14, 5, 5, fieldNumeric)),
    formtext(0, 30, 1, "Sample Form", kHeading),
    formtext(1, 2, 4, "Tgt", kPlain),
    formtext(2, 6, 4, "Use?", kPlain),
    formtext(3, 15, 4, "File", kPlain),
    formtext(4, 30, 10, "Count", kPlain),
    formtext(5, 30, 14, "Hidden", kPlain),
    formtext(6, 12, 24, "F2", kHeading),
    formtext(7, 14, 24, " Go", kPlain),
    formtext(8, 24, 24, "F3", kHeading),
    formtext(9, 26, 24, " Exit", kPlain),
    formtext(10, 70, 24, "F7", kHeading),
};
// The focus starts in the box of row 0; the first test needs a Tab to get to the text field beside
// it.
constexpr FormSection kSections[] = {{.rows = &kRows}, {.items = kItems}};
constexpr FormDefinition kForm = {kSections, "Sample"};

// The "Sample" topic leaves out the field of row 2 and names a disabled field 3 and a field 9 that
// the form lacks. None of these gets a line in the box, which leaves 9 hints of two lines each.
const std::vector<Topic> kTopics = {
    {"Sample",
     {{itemSelectionBox, 100, "Use row 0"}, {itemEntryField, 100, "File of row 0"},
      {itemSelectionBox, 200, "Use row 1"}, {itemEntryField, 200, "File of row 1"},
      {itemSelectionBox, 300, "Use row 2"}, {itemSelectionBox, 400, "Use row 3"},
      {itemEntryField, 400, "File of row 3"}, {itemEntryField, 1, "How many"},
      {itemSelectionBox, 2, "Unlabelled choice"}, {itemEntryField, 3, "Never listed: disabled"},
      {itemEntryField, 9, "No such field"}}},
    {"Empty", {}},
    {"Labels",
     {{itemSelectionBox, 100, "Use row 0"}, {itemSelectionBox, 200, "Use row 1"}, {itemEntryField, 1, "Code"},
      {itemSelectionBox, 1, "Box far beside the code"}, {itemEntryField, 2, "How often"},
      {itemSelectionBox, 2, "Its unit"}}},
};

// A row group column without a head, behind another item of its row; a
// field whose "0x" touches it, a box far beside that field; a unit box
// right beside its number.
constexpr FormItem kLabelRowItems[] = {
    formtext(0, 3, 0, "%d", kPlain),
    formfield(0, 10, 0, 12, 12, fieldText),
    formbox(0, 30, 0, 3, kOneOfTwo, kNoYes),
};
constexpr RowGroup kLabelRows = {100, 100, 5, 2, kLabelRowItems};
// Field 1 gets the label "Code ==> 0x", joined from both texts before it. Box 1 starts at column
// 40, 14 blank columns after that field, and is called "List"; box 2 has only two blank columns
// before it and shares the label "Every" with field 2. Field and box ids repeat, so a hint is
// matched by kind as well as id.
constexpr FormItem kLabelItems[] = {
    formtext(0, 2, 4, "Tgt", kPlain),
    formtext(1, 10, 12, "Code ==>", kPlain),
    formtext(2, 20, 12, "0x", kPlain),
    formfield(1, 22, 12, 4, 4, fieldText),
    formbox(1, 40, 12, 15, {1, 2, 2, 1}, kNoYes),
    formtext(3, 10, 15, "Every", kPlain),
    formfield(2, 16, 15, 5, 5, fieldNumeric),
    formbox(2, 23, 15, 4, kOneOfTwo, kNoYes),
};
constexpr FormSection kLabelSections[] = {{.rows = &kLabelRows}, {.items = kLabelItems}};
constexpr FormDefinition kLabelForm = {kLabelSections, "Labels"};

// The box over the sample form as it first opens.
constexpr const char* kSampleBox = R"(01|                             Sample Form|7/0*29 7/1*11 7/0*40
03|                                     Help|7/1*37 15/1*4 7/1*39
04| Function keys|7/1*1 15/1*13 7/1*66
05| F2  Go|7/1*1 14/1*2 7/1*77
06| F3  Exit|7/1*1 14/1*2 7/1*77
07| F7|7/1*1 14/1*2 7/1*77
08||7/1*80
09| Field hints|7/1*1 15/1*11 7/1*68
10| Tgt 0: Use?|7/1*1 14/1*11 7/1*68
11| Use row 0|7/1*80
12| Tgt 0: File|7/1*1 14/1*11 7/1*68
13| File of row 0|7/1*80
14| Tgt 1: Use?|7/1*1 14/1*11 7/1*68
15| Use row 1|7/1*80
16| Tgt 1: File|7/1*1 14/1*11 7/1*68
17| File of row 1|7/1*80
18| Tgt 2: Use?|7/1*1 14/1*11 7/1*68
19| Use row 2|7/1*80
20| Tgt 3: Use?|7/1*1 14/1*11 7/1*68
21| Use row 3|7/1*80
22| Tgt 3: File|7/1*1 14/1*11 7/1*68
23|                             Lines 1 to 19 of 24|7/1*80
24|    Scroll using Up, Down, PgUp, PgDn, Home, End.  Press F3 or Esc to close.|7/0*80
)";

constexpr char kPrompt[] = "    Scroll using Up, Down, PgUp, PgDn, Home, End.";

// The prompt on row 24 marks an open box. The sample form has its key legend on the same row, but
// that begins at column 12 and so does not match.
bool boxopen(const ConsoleScreen& screen) { return screenrow(screen, 24).starts_with(kPrompt); }

// For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is erased
// and the result is empty.
std::string trimmed(std::string row) { return row.erase(row.find_last_not_of(' ') + 1); }

// Starts the library on a help file of its own, which is why SetUp does not call the one in
// FormsTest.
struct HelpBox : FormsTest {
    ScratchDirectory scratch;

    explicit HelpBox(int videoMode = kVideoModeColour) : FormsTest(videoMode) {}
    void SetUp() override
    {
        // The file has to be there before screenstartup is given its path.
        scratch.write("Zephalin.Hlp", helpfile(kTopics));
        helphintsinstall();
        ASSERT_EQ(screenstartup(scratch.file("Zephalin.Hlp")), rcOk);
        ConsoleClear();
    }
    void TearDown() override
    {
        // The library shuts down while the hooks are still installed; removing them afterwards
        // keeps them from reaching a later test.
        FormsTest::TearDown();
        helphooksinstall(nullptr);
    }
    // The screens shown while the box was open.
    std::vector<ConsoleScreen> boxscreens() const
    {
        // The screens are copied, so the result stays valid when a test clears console.shown.
        std::vector<ConsoleScreen> open;
        for (const ConsoleScreen& shown : console.shown) {
            if (boxopen(shown)) {
                open.push_back(shown);
            }
        }
        return open;
    }
};

TEST_F(HelpBox, ListsKeysAndLabelledHintsScrollsAndPutsTheScreenBack)
{
    std::unique_ptr<Screen> screen = screenbuild(kForm);
    ASSERT_NE(screen, nullptr);
    screendraw(*screen, true);
    EventRecord event;
    // Moves the focus from the box of row 0 to its text field, where "ab" is typed next.
    keysscript(console, "<Tab>");
    screengetevent(event, *screen);
    console.shown.clear();
    keysscript(console, "ab<F1><PgDn><Up><Home><Down><End><Down><PgUp><Esc><F2>");
    screengetevent(event, *screen);
    // F1 never reaches the form: the event is the key after the box.
    EXPECT_EQ(event.key, eventF2);
    // Still the field that had the focus at F1, with its text kept: opening the box neither moves
    // the focus nor ends the edit.
    EXPECT_EQ(event.id, 100);
    EXPECT_STREQ(entryfieldtext(*screen, 100), "ab");
    EXPECT_EQ(console.keysLeft(), 0u);

    std::vector<ConsoleScreen> open = boxscreens();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(screenpicture(open.front()), kSampleBox);
    std::vector<std::string> positions;
    for (const ConsoleScreen& shown : open) {
        // The position text starts at column 30. The ones expected here are all 19 characters
        // long, so the offset holds while scrolling.
        std::string position = trimmed(screenrow(shown, 23)).substr(29);
        // Keys that do not move the text add no entry, such as the Down pressed after End.
        if (positions.empty() || positions.back() != position) {
            positions.push_back(position);
        }
    }
    // The text has 24 lines: 5 for the keys with the blank line, 1 heading and 9 hints of 2 lines.
    // Rows 4 to 22 show 19 of them, so the last top line is 24 - 19 + 1 = 6. PgDn stops there, Up
    // gives 5, Home 1, Down 2, End 6, and PgUp stops at 1.
    EXPECT_EQ(positions, (std::vector<std::string>{"Lines 1 to 19 of 24", "Lines 6 to 24 of 24", "Lines 5 to 23 of 24",
                                                   "Lines 1 to 19 of 24", "Lines 2 to 20 of 24", "Lines 6 to 24 of 24",
                                                   "Lines 1 to 19 of 24"}));
    EXPECT_EQ(trimmed(screenrow(open.back(), 4)), " Function keys");
    // At the end: the last two hints.
    EXPECT_TRUE(wasShown(open, 22, " Unlabelled choice"));
    // No text stands beside box 2, so "List" takes the place of its label.
    EXPECT_TRUE(wasShown(open, 21, " List"));
    EXPECT_FALSE(wasShown(open, 22, "Never listed"));

    // The screen at the key after the box is the screen at F1, cursor and all.
    size_t atF1 = 0;
    while (atF1 < console.shown.size() && !boxopen(console.shown[atF1])) {
        ++atF1;
    }
    // At least one screen must come before the box, or the index atF1 - 1 would wrap around.
    ASSERT_GE(atF1, 1u);
    const ConsoleScreen& before = console.shown[atF1 - 1];
    const ConsoleScreen& after = console.shown.back();
    EXPECT_EQ(cellschanged(before, after), 0);
    EXPECT_EQ(after.cursorRow, before.cursorRow);
    EXPECT_EQ(after.cursorColumn, before.cursorColumn);
    EXPECT_EQ(after.cursorShape, before.cursorShape);
    EXPECT_EQ(after.cursorVisible, before.cursorVisible);
    // Without this, two hidden cursors would pass the comparisons above.
    EXPECT_TRUE(before.cursorVisible);
    EXPECT_EQ(before.cursorRow, 5);
    // The field starts at column 15 and the two typed characters move the cursor to 17.
    EXPECT_EQ(before.cursorColumn, 17);
}

TEST_F(HelpBox, SaysWhatAScreenLacks)
{
    struct Case {
        const char* topic;
        const char* hintsLine;
    };
    // A null topic means that none is attached; "Empty" is attached but holds no hints. The two
    // give different messages.
    const Case cases[] = {
        {nullptr, " This screen has no help topic."},
        {"Empty", " The help topic has no hints for the fields shown."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Screen> screen = screencreate(defaults());
        ASSERT_EQ(entryfieldadd(*screen, {1, 40, 10, 5, 5, fieldText}, defaults()), rcOk);
        if (c.topic != nullptr) {
            ASSERT_EQ(helptopicattach(screen.get(), c.topic), rcOk);
        }
        console.shown.clear();
        // F3 closes the box here, as Esc does in the other tests, and is not handed on: the event
        // that comes back is F2.
        keysscript(console, "<F1><F3><F2>");
        EventRecord event;
        screengetevent(event, *screen);
        EXPECT_EQ(event.key, eventF2);
        std::vector<ConsoleScreen> open = boxscreens();
        ASSERT_FALSE(open.empty());
        std::vector<std::string> rows;
        for (int row = 4; row <= 8; ++row) {
            rows.push_back(trimmed(screenrow(open.front(), row)));
        }
        EXPECT_EQ(rows, (std::vector<std::string>{" Function keys", " This screen shows no function keys.", "",
                                                  " Field hints", c.hintsLine}));
        // The first screen was recorded at F1 and the last at F2, on either side of the box.
        EXPECT_EQ(cellschanged(console.shown.front(), console.shown.back()), 0);
    }
}

TEST_F(HelpBox, LabelsARowWithoutAHeadAFieldBehindItsPrefixAndItemsBesideOthers)
{
    std::unique_ptr<Screen> screen = screenbuild(kLabelForm);
    ASSERT_NE(screen, nullptr);
    keysscript(console, "<F1><Esc><F2>");
    EventRecord event;
    screengetevent(event, *screen);
    std::vector<ConsoleScreen> open = boxscreens();
    ASSERT_FALSE(open.empty());
    std::vector<std::string> rows;
    // Rows 4 to 7 hold the key section, a blank line and the hints heading; the six hints fill
    // rows 8 to 19 with two lines each.
    for (int row = 8; row <= 19; ++row) {
        rows.push_back(trimmed(screenrow(open.front(), row)));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{" Tgt 0", " Use row 0", " Tgt 1", " Use row 1", " Code ==> 0x", " Code",
                                              " List", " Box far beside the code", " Every", " How often", " Every",
                                              " Its unit"}));
}

struct MonochromeHelpBox : HelpBox {
    MonochromeHelpBox() : HelpBox(kVideoModeMonochrome) {}
};

TEST_F(MonochromeHelpBox, IsDrawnInTheDialogsBlackAndWhite)
{
    std::unique_ptr<Screen> screen = screenbuild(kForm);
    keysscript(console, "<F1><Esc><F2>");
    EventRecord event;
    screengetevent(event, *screen);
    std::vector<ConsoleScreen> open = boxscreens();
    ASSERT_FALSE(open.empty());
    // Indexes count from 0 and the text is indented by one, so [10][1] is the first letter on row
    // 11. The hint is 0 on 1 here where the colour screen has 7 on 1, while the label keeps its
    // 14.
    EXPECT_EQ(open.front().cells[10][1], (ConsoleCell{'U', 0, 1}));   // a hint
    EXPECT_EQ(open.front().cells[9][1], (ConsoleCell{'T', 14, 1}));   // its label
}

} // namespace
