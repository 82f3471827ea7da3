#include "tests/modepages/mode_screen_fixture.h"

namespace {

struct MainModeScreen : ModeScreenTest {
    void SetUp() override
    {
        ModeScreenTest::SetUp();
        standard();
    }
    uint16_t run(std::string_view keys)
    {
        keysscript(console, keys);
        uint16_t answer = ModeEditorRun(&handle, store);
        EXPECT_EQ(console.keysLeft(), 0u);
        return answer;
    }
};

TEST_F(MainModeScreen, TypedCodesOpenTheirEntryOthersStayAndAnEmptyFieldLeadsToTheList)
{
    struct Visit {
        const char* keys;
        const char* opened;   // on row 5 of the second mode screen; nullptr: none
    };
    const Visit visits[] = {
        {"8<Enter><F3><F3>", "Read Caching Parameters              (0x8)"},
        {"c<Enter><F3><F3>", "Notch Parameters                     (0xC)"},
        {"/<Enter><F3><F3>", "Header And Block Descriptor          (0x/)"},
        {"Z<Enter><F3><F3>", "Generic                              (0xZ)"},
        // Enter in the list opens the entry under its cursor.
        {"<Enter><Down><Down><Enter><F3><F3>", "Error Recovery Parameters            (0x1)"},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.keys);
        console.shown.clear();
        EXPECT_EQ(run(visit.keys), rcOk);
        EXPECT_TRUE(wasShown(5, visit.opened));
        EXPECT_TRUE(wasShown(8, "Target Id 3"));
    }
    // A character that is no code stays in the field with the focus: Backspace takes it back.
    console.shown.clear();
    EXPECT_EQ(run("x<Enter><BS>9<Enter><F3><F3>"), rcOk);
    EXPECT_TRUE(wasShown(19, "Enter Page Number ==> 0xx"));
    EXPECT_TRUE(wasShown(5, "Peripheral Device Parameters         (0x9)"));
    EXPECT_FALSE(wasShown(5, "Header And Block Descriptor"));
}

TEST_F(MainModeScreen, ASelectThatWentThroughIsSaidOnRow21AndAnAbortedOneIsNot)
{
    EXPECT_EQ(run("8<Enter><F2><F4><F2><F3>"), rcOk);
    EXPECT_TRUE(wasShown(21, "Mode Select Successful"));
    EXPECT_EQ(screenrow(lastShown(), 21).find("Mode Select Successful"), 28u);
    EXPECT_EQ(screenrow(lastShown(), 19).substr(15, 26), "Enter Page Number ==> 0x8 ");

    console.shown.clear();
    drive->recorder().clear();
    EXPECT_EQ(run("8<Enter><F2><F4><F3><Enter><F3>"), rcOk);
    EXPECT_TRUE(wasShown(17, "Mode Select Aborted"));
    EXPECT_FALSE(wasShown(21, "Successful"));
    EXPECT_FALSE(selected());
}

} // namespace
