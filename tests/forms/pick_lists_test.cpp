#include "forms/pick_lists.h"
#include "platform/dos_format.h"
#include "forms_fixture.h"
#include "tests/platform/scratch_directory.h"

namespace {

using PickLists = FormsTest;

TEST_F(PickLists, TargetIdTakesTheEntryUnderTheCursorOnEnter)
{
    struct Case {
        const char* keys;
        const char* result;
    };
    const Case cases[] = {
        {"<Right><Right><Right><Enter>", "3"},
        {"<Enter>", "0"},
        {"<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>"
         "<Right><Enter>",
         "15"},
        {"<Tab><F2><Down><Right><Left><Right><F3><Enter>", "1"},   // only Enter ends the pick
    };
    for (const Case& c : cases) {
        keysscript(console, c.keys);
        std::string result = "junk";
        targetidpick(result, 17, 6);
        EXPECT_EQ(result, c.result) << c.keys;
        EXPECT_EQ(console.keysLeft(), 0u) << c.keys;
    }
    EXPECT_EQ(cells(6, 17, 48), "0  1  2  3  4  5  6  7  8  9  10 11 12 13 14 15 ");
}

struct FilePick : FormsTest {
    ScratchDirectory scratch;
    void SetUp() override
    {
        FormsTest::SetUp();
        for (const char* name : {"IMLST.BIN", "a-rather-long-code-file.bin", "notes.txt", "b.bin"}) {
            scratch.write(name, "x");
        }
    }
};

TEST_F(FilePick, SingleMatchIsTakenAtOnceAndNoMatchGivesEmpty)
{
    ConsoleMoveTo(25, 1);
    ConsoleWrite("hint");
    std::string text = scratch.path() + "/*.TXT";
    filenamepick(text, 17, 5);
    EXPECT_EQ(text, scratch.path() + "/notes.txt");
    EXPECT_EQ(ConsoleRowText(25), std::string(80, ' '));
    EXPECT_EQ(ConsoleRowText(5), std::string(80, ' '));

    text = scratch.path() + "/*.none";
    filenamepick(text, 17, 5);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ConsoleRowText(5), std::string(80, ' '));
}

TEST_F(FilePick, NamesAreCutOnScreenOnlyAndTheFullPathComesBack)
{
    keysscript(console, "<Down><Down><Up><Up><Enter>");
    std::string text = scratch.path() + "/*.bin";
    filenamepick(text, 17, 5);
    EXPECT_EQ(text, scratch.path() + "/a-rather-long-code-file.bin");
    // Sorted without regard to case, one column of 13 cells, names cut to it.
    EXPECT_EQ(cells(5, 17, 14), "a-rather-long ");
    EXPECT_EQ(cells(6, 17, 13), "b.bin        ");
    EXPECT_EQ(cells(7, 17, 13), "IMLST.BIN    ");
}

TEST_F(FilePick, NextColumnHoldsTheEleventhName)
{
    for (int i = 0; i < 12; ++i) {
        scratch.write(DosFormat("f%d.dat", 10 + i), "x");
    }
    keysscript(console, "<Right><Enter>");
    std::string text = scratch.path() + "/F*.DAT";
    filenamepick(text, 1, 3);
    EXPECT_EQ(text, scratch.path() + "/f20.dat");
    EXPECT_EQ(cells(3, 14, 7), "f20.dat");
}

} // namespace
