#include "shell/main_screen.h"
#include "tests/forms/forms_fixture.h"

namespace {

struct MainScreenTest : FormsTest {
    TargetTable table;
    void SetUp() override
    {
        FormsTest::SetUp();
        for (uint8_t id = 0; id < kTargetCount; ++id) {
            table[id].targetId = id;
            table[id].familyName = "No Connection";
        }
        table[7].familyName = "Host";
        table[2].familyName = "Garnet Ultra SCSI";
        table[12].familyName = "Unknown";
    }
};

struct Shown {
    int row;
    int column;
    const char* text;
    int foreground;
    int background;
};

void expectshown(const Shown& s)
{
    std::string text = s.text;
    EXPECT_EQ(ConsoleRowText(s.row).substr(s.column - 1, text.size()), text) << s.row << "," << s.column;
    for (size_t i = 0; i < text.size(); ++i) {
        ConsoleCell cell = ConsoleCellAt(s.row, s.column + static_cast<int>(i));
        EXPECT_EQ(cell.foreground, s.foreground) << s.text;
        EXPECT_EQ(cell.background, s.background) << s.text;
    }
}

TEST_F(MainScreenTest, TextsTargetsAndMenuStandWhereTheyBelong)
{
    std::unique_ptr<Screen> screen = MainScreenBuild(table);
    ASSERT_NE(screen, nullptr);
    screendraw(*screen, true);
    const Shown texts[] = {
        {1, 26, "Orvane Storage Systems Division", 7, 1},
        {2, 30, "ZEPHALIN Version 11.0F Beta", 7, 1},
        {20, 15, "Enter Option Number ==>", 7, 1},
        {23, 24, "F3", 7, 1},
        {23, 26, " Exit", 7, 0},
        {23, 36, "F4", 7, 1},
        {23, 38, " Rescan", 7, 0},
        {23, 65, "F10", 7, 1},
        {23, 68, " DOS Shell", 7, 0},
        {24, 15, "For authorised drive service personnel only.", 7, 0},
        {4, 1, "Target  0:", 7, 1},
        {11, 1, "Target  7:", 7, 1},
        {4, 40, "Target  8:", 7, 1},
        {5, 40, "Target  9:", 7, 1},
        {6, 40, "Target 10:", 7, 1},
        {11, 40, "Target 15:", 7, 1},
        {4, 12, "No Connection             ", 14, 0},
        {6, 12, "Garnet Ultra SCSI         ", 14, 0},
        {11, 12, "Host                      ", 14, 0},
        {8, 52, "Unknown                   ", 14, 0},
        {11, 52, "No Connection             ", 14, 0},
    };
    for (const Shown& s : texts) {
        expectshown(s);
    }
    // The menu: three columns of six entries, 25 cells apart.
    struct MenuCell {
        int row;
        int column;
        std::string text;
    };
    const MenuCell menu[] = {
        {13, 2, "1)  Code Update"},        {18, 2, "6)  Mode Sense/Select"}, {13, 27, "7)  Log Dump"},
        {16, 27, "10) Drive Exerciser"},   {18, 27, "12) Reassign Blocks"},  {13, 52, "13) Read Defect Data"},
        {16, 52, "16) Single SCSI Command"}, {17, 52, "17) Mark Error Log"},
    };
    for (const MenuCell& m : menu) {
        EXPECT_EQ(ConsoleRowText(m.row).substr(m.column - 1, m.text.size()), m.text);
    }
    EXPECT_EQ(ConsoleRowText(18).substr(51, 25), std::string(25, ' '));
    EXPECT_EQ(ConsoleRowText(20).substr(39, 3), "   ");
}

} // namespace
