#include <algorithm>
#include <random>

#include "forms/event.h"
#include "forms_fixture.h"

namespace {

struct EntryEditor : FormsTest {
    std::unique_ptr<Screen> screen = screencreate(defaults());

    EntryField& field(uint16_t width, uint16_t maxLength, uint16_t numeric, const char* text)
    {
        EXPECT_EQ(entryfieldadd(*screen, {0, 10, 5, width, maxLength, numeric}, defaults()), rcOk);
        entryfieldsettext(*screen, text, 0);
        return std::get<EntryField>(itemfind(*screen, 0, itemEntryField)->body);
    }
    EventRecord run(std::string_view keys)
    {
        keysscript(console, keys);
        EventRecord event;
        event.value = 77;
        screengetevent(event, *screen);
        return event;
    }
    void TearDown() override
    {
        screendestroy(screen);
        FormsTest::TearDown();
    }
};

struct EditCase {
    uint16_t width;
    uint16_t maxLength;
    uint16_t numeric;
    const char* start;
    const char* keys;   // ends with Enter
    const char* text;
    int cursor;
    int scroll;
};

// <Ins> first puts the screen in insert mode; without it the field overwrites.
const EditCase kEditCases[] = {
    // The "0x" prefix
    {12, 10, fieldNumeric, "", "<Ins>0x1f<Enter>", "0x1f", 4, 0},
    {12, 10, fieldNumeric, "", "<Ins>f<Enter>", "", 0, 0},
    {12, 10, fieldNumeric, "", "<Ins>x<Enter>", "", 0, 0},
    {12, 10, fieldNumeric, "", "<Ins>0X<Enter>", "0X", 2, 0},
    {12, 10, fieldNumeric, "12", "<End>x<Enter>", "12", 2, 0},
    {12, 10, fieldNumeric, "12", "<Home><Right>x<Enter>", "12", 1, 0},
    {12, 10, fieldNumeric, "12", "<End>a<Enter>", "12", 2, 0},
    {12, 10, fieldNumeric, "0x1f", "<Ins><Home>5<Right>5<Enter>", "0x1f", 1, 0},
    {12, 10, fieldNumeric, "0x1f", "<Home>5<Right>5<Enter>", "0x1f", 1, 0},
    {12, 10, fieldNumeric, "0x1f", "<Home><Right><Right>A<Enter>", "0xAf", 3, 0},
    {12, 10, fieldNumeric, "0x1f", "<Home><Right><Right><BS><Enter>", "0x1f", 2, 0},
    {12, 10, fieldNumeric, "0x12", "<Home><Right><Right><BS><Enter>", "012", 1, 0},
    {12, 10, fieldNumeric, "0x1f", "<Home><Right><BS><Enter>", "0x1f", 1, 0},
    {12, 10, fieldNumeric, "0x", "<End><BS><Enter>", "0", 1, 0},
    {12, 10, fieldNumeric, "0x1f", "<Home><Del><Right><Del><Enter>", "0x1f", 1, 0},
    {12, 10, fieldNumeric, "0x12", "<Home><Right><Del><Enter>", "012", 1, 0},
    {12, 10, fieldNumeric, "0x", "<Home><Right><Del><Enter>", "0", 1, 0},
    {14, 14, fieldNumeric, "0x9234567890", "<Home><Right><Right><BS><Enter>", "0x9234567890", 2, 0},
    {14, 14, fieldNumeric, "0x923456789", "<Home><Right><Right><BS><Enter>", "0923456789", 1, 0},
    // The ten-digit limit
    {12, 12, fieldNumeric, "312345678", "<Ins><End>9<Enter>", "3123456789", 10, 0},
    {12, 12, fieldNumeric, "912345678", "<Ins><End>9<Enter>", "912345678", 9, 0},
    {12, 12, fieldNumeric, "312345678", "<Ins><Home>9<Enter>", "312345678", 0, 0},
    {12, 12, fieldNumeric, "312345678", "<Ins><Home>2<Enter>", "2312345678", 1, 0},
    {12, 12, fieldNumeric, "3123456789", "<Ins><Home><Right>1<Enter>", "3123456789", 1, 0},
    {12, 12, fieldNumeric, "0X12345678", "<Ins><End>a<Enter>", "0X12345678a", 11, 0},
    {12, 12, fieldNumeric, "912345678", "<End>1<Enter>", "912345678", 9, 0},
    {12, 12, fieldNumeric, "312345678", "<End>1<Enter>", "3123456781", 10, 0},
    {12, 12, fieldNumeric, "3123456789", "<End>1<Enter>", "3123456789", 10, 0},
    {12, 12, fieldNumeric, "3123456789", "<Home>5<Enter>", "3123456789", 0, 0},
    {12, 12, fieldNumeric, "3123456789", "<Home>29<Enter>", "2923456789", 2, 0},
    // Insert, overwrite and the maximum length
    {2, 1, fieldText, "5", "<Ins>7<Enter>", "7", 1, 0},
    {6, 4, fieldText, "abcd", "<Ins><Home>x<Enter>", "abcd", 0, 0},
    {6, 4, fieldText, "abcd", "<Home>x<Enter>", "xbcd", 1, 0},
    {6, 4, fieldText, "ab", "<Ins><Home>x<Enter>", "xab", 1, 0},
    {6, 6, fieldText, "abc", "<Home><Right><Del><End><BS><Enter>", "a", 1, 0},
    {6, 6, fieldText, "abc", "<Home><BS><End><Del><Enter>", "abc", 3, 0},
    {6, 6, fieldText, "abc", "<CtrlBS><Enter>", "", 0, 0},
    {6, 6, fieldText, "ab", "<End><Esc>~c<Enter>", "abc", 3, 0},
    {6, 6, fieldText, "ab", "<E0End>c<E0Home><E0Del><Enter>", "bc", 0, 0},
    // Cursor and scrolling
    {20, 30, fieldText, "abcdefghijklmnopqrst", "<End><Enter>", "abcdefghijklmnopqrst", 20, 1},
    {20, 30, fieldText, "abcdefghijklmnopqrs", "<End><Enter>", "abcdefghijklmnopqrs", 19, 0},
    {3, 5, fieldText, "", "abcd<Enter>", "abcd", 4, 2},
    {3, 5, fieldText, "", "abcd<Left><Left><Left><Enter>", "abcd", 1, 1},
    {3, 5, fieldText, "abcde", "<End><Home><Enter>", "abcde", 0, 0},
    {3, 5, fieldText, "abc", "<Right><Right><Right><Right><Enter>", "abc", 3, 1},
};

TEST_F(EntryEditor, KeysToTextCursorAndScroll)
{
    for (const EditCase& c : kEditCases) {
        screendestroy(screen);
        screen = screencreate(defaults());
        EntryField& edited = field(c.width, c.maxLength, c.numeric, c.start);
        EventRecord event = run(c.keys);
        std::string what = std::string(c.start) + " " + c.keys;
        EXPECT_EQ(edited.text, c.text) << what;
        EXPECT_EQ(edited.cursor, c.cursor) << what;
        EXPECT_EQ(edited.scroll, c.scroll) << what;
        EXPECT_EQ(event.key, eventEnter) << what;
        EXPECT_EQ(console.keysLeft(), 0u) << what;
    }
}

TEST_F(EntryEditor, ShowsTheScrolledTextWithTheCursorInTheField)
{
    field(3, 5, fieldText, "");
    keysscript(console, "abcd<F2>");
    EventRecord event;
    screengetevent(event, *screen);
    EXPECT_EQ(cells(5, 10, 4), "cd  ");
    EXPECT_EQ(ConsoleCellAt(5, 10), (ConsoleCell{'c', 15, 7}));
    EXPECT_EQ(event.key, eventF2);
    EXPECT_EQ(ConsoleCellAt(5, 10), (ConsoleCell{'c', 15, 7}));
    // At the read of F2 the field had focus and the cursor stood at column + cursor - scroll.
    ASSERT_GE(console.shown.size(), 2u);
    const ConsoleScreen& reading = console.shown[console.shown.size() - 2];
    EXPECT_EQ(reading.cells[4][9], (ConsoleCell{'c', 14, 1}));
    EXPECT_EQ(reading.cursorColumn, 12);
    EXPECT_EQ(reading.cursorRow, 5);
    EXPECT_TRUE(reading.cursorVisible);
    EXPECT_FALSE(ConsoleState().cursorVisible);
}

TEST_F(EntryEditor, LeavingKeysGiveTheirEvents)
{
    struct Case {
        const char* keys;
        int32_t key;
    };
    const Case cases[] = {
        {"<Tab>", eventNext},      {"<Down>", eventNext},   {"<ShiftTab>", eventPrevious}, {"<Up>", eventPrevious},
        {"<Enter>", eventEnter},   {"<F4>", eventF4},       {"<F3>", eventF3},             {"<F10>", eventF10},
        {"<PgUp><PgDn><Esc><F2>", eventF2},
        {"<E0ShiftTab><E0F3><F3>", eventF3},   // Shift+Tab and the function keys come with the 00h prefix only
    };
    field(6, 6, fieldText, "");
    for (const Case& c : cases) {
        EventRecord event = run(c.keys);
        EXPECT_EQ(event.kind, itemEntryField) << c.keys;
        EXPECT_EQ(event.status, 0) << c.keys;
        EXPECT_EQ(event.id, 0) << c.keys;
        EXPECT_EQ(event.key, c.key) << c.keys;
        EXPECT_EQ(event.value, 77) << c.keys;   // not written for an entry field
        EXPECT_EQ(console.keysLeft(), 0u) << c.keys;
    }
}

TEST_F(EntryEditor, InsFlipsTheCursorShapeWithoutAnEvent)
{
    field(6, 6, fieldText, "");
    EventRecord event = run("<Ins>a<F3>");
    EXPECT_EQ(event.key, eventF3);
    EXPECT_TRUE(screen->insertMode);
    // The shape at the read of "a", after Ins.
    EXPECT_EQ(console.shown[2].cursorShape, kCursorInsert);
    EXPECT_EQ(console.shown[0].cursorShape, kCursorNormal);
    run("<Ins><F3>");
    EXPECT_FALSE(screen->insertMode);
    EXPECT_EQ(console.shown.back().cursorShape, kCursorNormal);
}

// A numeric text is empty, decimal of at most ten digits (ten only from 0 to 3), or "0x" and hexadecimal digits.
bool numericwellformed(const std::string& text)
{
    auto decimal = [](char c) { return c >= '0' && c <= '9'; };
    auto hex = [&](char c) { return decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return std::all_of(text.begin() + 2, text.end(), hex);
    }
    return std::all_of(text.begin(), text.end(), decimal) && (text.size() < 10 || (text.size() == 10 && text[0] <= '3'));
}

TEST_F(EntryEditor, AnyKeysKeepANumericTextWellFormed)
{
    static constexpr const char* kKeys[] = {"0", "1", "3", "4", "9", "a", "F", "g", "x", "X", "~", " ", "<BS>",
                                            "<Del>", "<Home>", "<End>", "<Left>", "<Right>", "<Ins>", "<CtrlBS>"};
    EntryField& edited = field(6, 14, fieldNumeric, "");
    std::minstd_rand random(7);
    std::string script;
    for (int key = 0; key < 20000; ++key) {
        script += random() % 6 == 0 ? "<Enter>" : kKeys[random() % std::size(kKeys)];
    }
    keysscript(console, script + "<Enter>");
    while (console.keysLeft() > 0) {
        EventRecord event;
        screengetevent(event, *screen);
        ASSERT_TRUE(numericwellformed(edited.text)) << edited.text;
        ASSERT_LE(edited.scroll, edited.cursor);
        ASSERT_LE(edited.cursor, edited.text.size());
    }
}

} // namespace
