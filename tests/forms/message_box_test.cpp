#include <array>

#include "forms/message_box.h"
#include "scsi/sense_names.h"
#include "forms_fixture.h"

namespace {

struct MessageBox : FormsTest {
    explicit MessageBox(int videoMode = kVideoModeColour) : FormsTest(videoMode) {}
};

std::array<uint8_t, 32> sensebytes()
{
    std::array<uint8_t, 32> sense{};
    for (size_t i = 0; i < sense.size(); ++i) {
        sense[i] = static_cast<uint8_t>(0x41 + i);
    }
    sense[0] = 0x70;
    return sense;
}

TEST_F(MessageBox, CentredTextPromptAndBoxColours)
{
    console.type("x");
    EXPECT_EQ(messagebox(7, 4, "Invalid target"), 'x');
    EXPECT_EQ(cells(17, 33, 14), "Invalid target");
    EXPECT_EQ(ConsoleCellAt(17, 33), (ConsoleCell{'I', 7, 4}));
    EXPECT_EQ(cells(24, 28, 24), "Press a key to continue.");
    EXPECT_EQ(ConsoleCellAt(24, 28), (ConsoleCell{'P', 7, 4}));
    struct Corner {
        int row, column;
        ConsoleCell cell;
    };
    for (Corner c : {Corner{16, 5, {' ', 7, 4}}, Corner{25, 74, {' ', 7, 4}}, Corner{16, 4, {' ', 7, 0}},
                     Corner{25, 75, {' ', 7, 0}}, Corner{15, 5, {' ', 7, 0}}}) {
        EXPECT_EQ(ConsoleCellAt(c.row, c.column), c.cell) << c.row << "," << c.column;
    }
}

TEST_F(MessageBox, ExtendedKeyIsReadWholeAndAnswersItsScanCode)
{
    console.extended(scanF3).type("z");
    EXPECT_EQ(messagebox(7, 1, "Done\n"), scanF3);
    EXPECT_EQ(console.keysLeft(), 1u);
    EXPECT_EQ(messagebox(7, 1, "Done"), 'z');
    console.extendedE0(scanLeft);
    EXPECT_EQ(messagebox(7, 1, "Done"), scanLeft);
}

TEST_F(MessageBox, LinesSplitAtLineFeedsAndStopAtTheLastRow)
{
    console.type("k");
    messagebox(15, 4, "one\n\nthree\n4\n5\n6\n7\n8\n9\n10\n11");
    EXPECT_EQ(cells(17, 38, 3), "one");
    EXPECT_EQ(cells(18, 5, 70), std::string(70, ' '));
    EXPECT_EQ(cells(19, 37, 5), "three");
    EXPECT_EQ(cells(25, 39, 1), "9");
    EXPECT_EQ(ConsoleCellAt(17, 38), (ConsoleCell{'o', 15, 4}));
}

TEST_F(MessageBox, SenseDumpOnRows19And20AndBlackRowsBelow)
{
    console.type("k");
    std::array<uint8_t, 32> sense = sensebytes();
    messagebox(7, 4, "Check condition received on Inquiry.\n", &sense, SenseDescription(sense));
    EXPECT_EQ(cells(19, 6, 48), "70 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 ");
    EXPECT_EQ(cells(20, 6, 48), "51 52 53 54 55 56 57 58 59 5a 5b 5c 5d 5e 5f 60 ");
    EXPECT_EQ(cells(19, 58, 16), "pBCDEFGHIJKLMNOP");
    EXPECT_EQ(cells(20, 58, 16), "QRSTUVWXYZ[\\]^_`");
    EXPECT_EQ(ConsoleCellAt(19, 6), (ConsoleCell{'7', 7, 0}));
    EXPECT_EQ(ConsoleCellAt(19, 5), (ConsoleCell{' ', 7, 4}));
    for (int row : {23, 25}) {
        EXPECT_EQ(ConsoleCellAt(row, 5), (ConsoleCell{' ', 7, 0})) << row;
        EXPECT_EQ(ConsoleCellAt(row, 74), (ConsoleCell{' ', 7, 0})) << row;
    }
    EXPECT_EQ(ConsoleCellAt(24, 5), (ConsoleCell{' ', 7, 0}));
    EXPECT_EQ(ConsoleCellAt(24, 28), (ConsoleCell{'P', 7, 4}));
}

// Key 3, code 4Dh, qualifier 4Eh: the sense in words on row 21, the one row
// between the dump and the black rows; every other row as without it.
TEST_F(MessageBox, SenseInWordsOnRow21)
{
    console.type("k");
    std::array<uint8_t, 32> sense = sensebytes();
    messagebox(7, 4, "Check condition received on Inquiry.\n", &sense, SenseDescription(sense));
    const std::string name = "MEDIUM ERROR: Tagged overlapped commands, task tag 4Eh";
    const int column = (80 - static_cast<int>(name.size())) / 2;
    EXPECT_EQ(cells(21, column, static_cast<int>(name.size())), name);
    EXPECT_EQ(ConsoleCellAt(21, column), (ConsoleCell{'M', 7, 4}));
    for (int row : {16, 18, 21, 22}) {
        for (int c = 5; c <= 74; ++c) {
            if (row != 21 || c < column || c >= column + static_cast<int>(name.size())) {
                ASSERT_EQ(ConsoleCellAt(row, c), (ConsoleCell{' ', 7, 4})) << row << "," << c;
            }
        }
    }
    EXPECT_EQ(cells(17, 22, 36), "Check condition received on Inquiry.");
    EXPECT_EQ(cells(19, 6, 48), "70 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 ");
    EXPECT_EQ(cells(24, 28, 24), "Press a key to continue.");
}

TEST_F(MessageBox, SenseOfNoStandardFormatLeavesRow21Blank)
{
    console.type("k");
    std::array<uint8_t, 32> sense{};
    messagebox(7, 4, "Check condition received on Inquiry.\n", &sense, SenseDescription(sense));
    EXPECT_EQ(cells(21, 5, 70), std::string(70, ' '));
}

struct MessageBoxMonochrome : MessageBox {
    MessageBoxMonochrome() : MessageBox(kVideoModeMonochrome) {}
};

TEST_F(MessageBoxMonochrome, ErrorAndInformationPairsBecomeBlackOnBlue)
{
    struct Case {
        int foreground, background;
        ConsoleCell shown;
    };
    for (Case c : {Case{7, 4, {'I', 0, 1}}, Case{7, 1, {'I', 0, 1}}, Case{15, 4, {'I', 15, 4}}}) {
        console.type("k");
        messagebox(c.foreground, c.background, "Invalid target");
        EXPECT_EQ(ConsoleCellAt(17, 33), c.shown) << c.foreground << " on " << c.background;
    }
}

} // namespace
