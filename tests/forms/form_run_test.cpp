/*
 * Runs whole forms through FormRun on a scripted keyboard and checks the screens shown, the values
 * left in an option store and the number returned. A test queues its keys first, because FormRun
 * returns only once a key ends the form; the assertions then read store, executed and
 * console.shown. Most tests share kForm, a group of repeated rows plus a target field, where
 * rowkind decides which items a row gets.
 */
#include <string>
#include <vector>

#include "forms/form_run.h"
#include "forms/remembered_values.h"
#include "forms_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/screen_reading.h"

namespace {

// Three rows at ids 100 (n + 1) from screen row 5; row 1 cannot be used.
constexpr char kNoYes[][4] = {"NO", "YES"};
// The file field and "Not here." share column 12, which works because a row is either usable or
// not and so gets one of them. The row number replaces %d and %1d: row 2 offers row2.bin and
// remembers it under RowFile2.
constexpr FormItem kRowItems[] = {
    formtext(0, 2, 0, "%d", kPlain),
    formonrows(formbox(0, 6, 0, 3, kOneOfTwo, kNoYes, {.key = "RowYN%1d", .defaultValue = 1}), rowUsable),
    formonrows(formfield(0, 12, 0, 20, 40, fieldText, {.key = "RowFile%1d", .format = formatText, .defaultText = "row%d.bin"},
                         pickFile, {12, 12}),
               rowUsable),
    formonrows(formtext(1, 12, 0, "Not here.", {colourRed, colourBlack}), rowUnusable),
};
constexpr RowGroup kRows = {100, 100, 5, 3, kRowItems};
constexpr FormItem kItems[] = {
    formfield(0, 40, 20, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, {17, 9}),
    formtext(0, 30, 1, "Rows", kHeading),
};
// The key scripts count on the focus starting in the box of row 0, from where one Tab reaches that
// row's file field.
constexpr FormSection kSections[] = {{.rows = &kRows}, {.items = kItems}};
constexpr FormDefinition kForm = {kSections, nullptr};

uint8_t rowkind(int n) { return n == 1 ? rowUnusable : rowUsable; }

struct FormRunTest : FormsTest {
    OptionStore store;
    FormHandlers handlers;
    std::vector<int> executed;   // the target field at each F2 that got through
    void SetUp() override
    {
        FormsTest::SetUp();
        optionstoreinit(store);
        handlers.rowKind = rowkind;
        // F3 makes FormRun return this 9; an abandoned form returns 7 in these tests, so the two
        // ways out can be told apart.
        handlers.leftResult = 9;
        handlers.execute = [this](Screen& screen) {
            executed.push_back(formtarget(screen, 0));
            return FormAnswer{formRedraw};
        };
    }
    std::string text(const char* key)
    {
        char value[64] = {};
        return optionget(store, key, sizeof value, value) < 0 ? "<none>" : value;
    }
    int16_t number(const char* key)
    {
        int16_t value = -1;
        optionget(store, key, sizeof value, &value);
        return value;
    }
};

TEST_F(FormRunTest, ARowGroupBuildsEachRowByItsKindWithTheTargetInIdsKeysAndTexts)
{
    // Building alone puts the defaults into the store, before any key is read.
    std::unique_ptr<Screen> screen = screenbuild(kForm, &store, rowkind);
    ASSERT_NE(screen, nullptr);
    screendraw(*screen, true);
    EXPECT_EQ(cells(5, 2, 30), "0   YES   row0.bin            ");
    EXPECT_EQ(cells(6, 2, 20), "1         Not here. ");
    EXPECT_EQ(ConsoleCellAt(6, 12), (ConsoleCell{'N', colourRed, colourBlack}));
    EXPECT_EQ(cells(7, 2, 30), "2   YES   row2.bin            ");
    EXPECT_NE(itemfind(*screen, 300, itemEntryField), nullptr);
    EXPECT_NE(itemfind(*screen, 201, itemText), nullptr);
    EXPECT_EQ(itemfind(*screen, 200, itemEntryField), nullptr);
    // Only what the rows have is remembered, under the row's key.
    EXPECT_EQ(text("RowFile2"), "row2.bin");
    EXPECT_EQ(number("RowYN0"), 1);
    EXPECT_EQ(text("RowFile1"), "<none>");
    // (301 - 100) / 100 gives row 2; 400 would be a fourth row and 99 lies before the first, so
    // both give -1.
    EXPECT_EQ(kRows.rowof(301), 2);
    EXPECT_EQ(kRows.rowof(400), -1);
    EXPECT_EQ(kRows.rowof(99), -1);
}

TEST_F(FormRunTest, F2RefusesATargetFieldWithoutAnIdEnterPicksOneF3StoresAndLeaves)
{
    // A stored target of 16 counts as no target, so the first F2 is refused and leaves no entry in
    // executed.
    int16_t none = 16;
    optionput(store, "TargetID", 2, &none);
    // F2 in the first row's box; the refusal puts the focus on the target field.
    keysscript(console, "<F2> <CtrlBS>0<F2><CtrlBS>16<Enter><Right><Right><Enter><F2><F3>");
    EXPECT_EQ(FormRun(kForm, store, handlers), 9);
    EXPECT_TRUE(wasShown(console.shown, 17, "Invalid target"));
    // The 0 was typed; the 2 comes from the picker that Enter opens on 16, after two Rights and
    // Enter.
    EXPECT_EQ(executed, (std::vector<int>{0, 2}));
    EXPECT_EQ(number("TargetID"), 2);
    EXPECT_EQ(number("RowYN2"), 1);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(FormRunTest, EnterInAFileFieldTakesTheOneMatchingFile)
{
    ScratchDirectory scratch;
    scratch.write("CODE.BIN", "x");
    std::string pattern = scratch.path() + "/*.BIN";
    keysscript(console, "<Tab><CtrlBS>" + pattern + "<Enter><F3>");
    EXPECT_EQ(FormRun(kForm, store, handlers), 9);
    EXPECT_EQ(text("RowFile0"), scratch.file("CODE.BIN"));
}

TEST_F(FormRunTest, AnAbandonedFormStoresNothingAndALeftOneStoresOnlyItsOwnKeys)
{
    handlers.event = [](Screen&, const EventRecord& event) {
        return event.key == eventF4 ? FormAnswer{formAbandon, 7} : FormAnswer{};
    };
    keysscript(console, "<F4>");
    EXPECT_EQ(FormRun(kForm, store, handlers), 7);
    int16_t choice = 0;
    optionput(store, "RowYN0", 2, &choice);
    keysscript(console, "<F4>");
    EXPECT_EQ(FormRun(kForm, store, handlers), 7);
    EXPECT_EQ(number("RowYN0"), 0);
    keysscript(console, " <F3>");
    EXPECT_EQ(FormRun(kForm, store, handlers), 9);
    // The space moved the box on from the stored 0, so the form opened with the stored value and
    // not with its default of 1.
    EXPECT_EQ(number("RowYN0"), 1);
}

TEST_F(FormRunTest, AFormOverABackdropLeavesWhatLiesUnderIt)
{
    static constexpr FormItem kOver[] = {
        formfield(0, 10, 3, 4, 4, fieldNumeric),
        formtext(1, 10, 4, "Over", kHeading),
    };
    // Static storage is needed here: a constexpr section that refers to kOver must refer to an
    // object with a fixed address.
    static constexpr FormSection kOverSections[] = {{.items = kOver}};
    static constexpr FormDefinition kOverForm = {kOverSections, nullptr};
    ConsoleMoveTo(3, 1);
    ConsoleWrite("under");
    int unders = 0;
    handlers.under = [&] {
        ++unders;
        ConsoleMoveTo(6, 1);
        ConsoleWrite("drawn under");
    };
    handlers.execute = [](Screen& screen) {
        // An item added to the running form is drawn with it from then on.
        formitemadd(screen, formtext(2, 10, 5, "Added", kPlain));
        return FormAnswer{formRedraw};
    };
    keysscript(console, "<F2><F3>");
    EXPECT_EQ(FormRun(kOverForm, store, handlers), 9);
    // Once when the form opens and once more for the formRedraw that answers F2.
    EXPECT_EQ(unders, 2);
    const ConsoleScreen& last = console.shown.back();
    EXPECT_EQ(screenrow(last, 3).substr(0, 14), "under         ");
    EXPECT_EQ(screenrow(last, 4).substr(9, 4), "Over");
    EXPECT_EQ(screenrow(last, 5).substr(9, 5), "Added");
    EXPECT_EQ(screenrow(last, 6).substr(0, 11), "drawn under");
}

} // namespace
