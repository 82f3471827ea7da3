#include <gtest/gtest.h>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_keys.h"

namespace {

TEST(Cp437, ScreenBytesShowTheirGlyphs)
{
    struct Case {
        uint8_t byte;
        char32_t glyph;
    };
    const Case cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x10, U'\u25BA'}, {0x1F, U'\u25BC'}, {'A', U'A'},
        {'~', U'~'},       {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'},
        {0xB3, U'\u2502'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'},
        {0xE6, U'\u00B5'}, {0xFB, U'\u221A'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
    }
}

TEST(Cp437, EveryHighGlyphTypesBackAsItsByte)
{
    for (int byte = 0x20; byte <= 0xFE; ++byte) {
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte);
    }
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);   // no euro sign in code page 437
}

TEST(TerminalColours, DosColoursOnSixteenAndEight)
{
    struct Case {
        uint8_t foreground, background;
        int colours;
        short terminalForeground, terminalBackground;
        bool bold;
    };
    const Case cases[] = {
        {7, 0, 256, 7, 0, false},
        {1, 7, 16, 4, 7, false},    // blue on grey
        {14, 1, 16, 11, 4, false},  // yellow on blue
        {15, 4, 8, 7, 1, true},     // bright white on red: bold
        {9, 3, 8, 4, 6, true},
        {6, 5, 8, 3, 5, false},     // brown on magenta
    };
    for (const Case& c : cases) {
        TerminalLook look = TerminalLookFor(c.foreground, c.background, c.colours, false);
        EXPECT_TRUE(look.colour);
        EXPECT_EQ(look.foreground, c.terminalForeground) << int(c.foreground) << " on " << int(c.background);
        EXPECT_EQ(look.background, c.terminalBackground) << int(c.foreground) << " on " << int(c.background);
        EXPECT_EQ(look.bold, c.bold) << int(c.foreground) << " on " << int(c.background);
        EXPECT_FALSE(look.underline || look.reverse) << int(c.foreground) << " on " << int(c.background);
    }
}

// Without colour a pair looks as on a monochrome display.
TEST(TerminalColours, MonochromeAttributes)
{
    struct Case {
        uint8_t foreground, background;
        bool bold, underline, reverse;
    };
    const Case cases[] = {
        {7, 0, false, false, false},  {0, 1, false, false, false},  {15, 0, true, false, false},
        {15, 1, true, false, false},  {1, 0, false, true, false},   {9, 0, true, true, false},
        {1, 7, false, false, false},  {0, 7, false, false, true},   {14, 0, true, false, false},
        {7, 4, false, false, false},
    };
    for (const Case& c : cases) {
        TerminalLook look = TerminalLookFor(c.foreground, c.background, 256, true);
        EXPECT_FALSE(look.colour);
        EXPECT_EQ(look.bold, c.bold) << int(c.foreground) << " on " << int(c.background);
        EXPECT_EQ(look.underline, c.underline) << int(c.foreground) << " on " << int(c.background);
        EXPECT_EQ(look.reverse, c.reverse) << int(c.foreground) << " on " << int(c.background);
    }
}

TEST(TerminalColours, MonochromeBelowEightColoursOrWithNoColor)
{
    EXPECT_FALSE(TerminalIsMonochrome(8, nullptr));
    EXPECT_FALSE(TerminalIsMonochrome(256, ""));
    EXPECT_TRUE(TerminalIsMonochrome(2, nullptr));
    EXPECT_TRUE(TerminalIsMonochrome(0, nullptr));
    EXPECT_TRUE(TerminalIsMonochrome(256, "1"));
}

TEST(TerminalKeys, KeysBecomeDosBytes)
{
    struct Case {
        bool functionKey;
        uint32_t code;
        int length;
        uint8_t first, second;
    };
    const Case cases[] = {
        {true, KEY_F(1), 2, 0x00, scanF1},     {true, KEY_F(2), 2, 0x00, scanF2},
        {true, KEY_F(3), 2, 0x00, scanF3},     {true, KEY_F(10), 2, 0x00, scanF10},
        {true, KEY_UP, 2, 0x00, scanUp},       {true, KEY_DOWN, 2, 0x00, scanDown},
        {true, KEY_LEFT, 2, 0x00, scanLeft},   {true, KEY_RIGHT, 2, 0x00, scanRight},
        {true, KEY_HOME, 2, 0x00, scanHome},   {true, KEY_END, 2, 0x00, scanEnd},
        {true, KEY_PPAGE, 2, 0x00, scanPgUp},  {true, KEY_NPAGE, 2, 0x00, scanPgDn},
        {true, KEY_IC, 2, 0x00, scanIns},      {true, KEY_DC, 2, 0x00, scanDel},
        {true, KEY_BTAB, 2, 0x00, scanShiftTab}, {true, KEY_ENTER, 1, keyEnter, 0},
        {true, KEY_BACKSPACE, 1, keyBackspace, 0}, {true, KEY_F(11), 0, 0, 0},
        {true, KEY_MOUSE, 0, 0, 0},            {false, '\r', 1, keyEnter, 0},
        {false, '\n', 1, keyEnter, 0},         {false, '\t', 1, keyTab, 0},
        {false, 0x7F, 1, keyBackspace, 0},     {false, 0x08, 1, keyBackspace, 0},
        {false, 0x15, 1, keyCtrlBackspace, 0}, {false, 0x1B, 1, keyEscape, 0},
        {false, 'a', 1, 'a', 0},               {false, ' ', 1, ' ', 0},
        {false, U'\u00E9', 1, 0x82, 0},        {false, U'\u20AC', 0, 0, 0},
    };
    for (const Case& c : cases) {
        DosKey key = TerminalKeyToDos(c.functionKey, c.code);
        ASSERT_EQ(key.length, c.length) << "code " << c.code;
        if (key.length > 0) {
            EXPECT_EQ(key.bytes[0], c.first) << "code " << c.code;
        }
        if (key.length > 1) {
            EXPECT_EQ(key.bytes[1], c.second) << "code " << c.code;
        }
    }
}

} // namespace
