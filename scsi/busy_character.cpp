#include "scsi/busy_character.h"

#include <string_view>

#include "platform/console.h"

namespace {

constexpr std::string_view kBusyGlyphs = "|/-\\";
constexpr int kBlack = 0;
constexpr int kGreen = 2;
constexpr int kWhite = 7;

void drawCorner(char glyph, int foreground, int background)
{
    const ConsoleScreen& screen = ConsoleState();
    const int row = screen.cursorRow;
    const int column = screen.cursorColumn;
    const int oldForeground = ConsoleForeground();
    const int oldBackground = ConsoleBackground();
    ConsoleSetForeground(foreground);
    ConsoleSetBackground(background);
    ConsoleMoveTo(1, 1);
    ConsoleWrite(std::string_view(&glyph, 1));
    ConsoleSetForeground(oldForeground);
    ConsoleSetBackground(oldBackground);
    ConsoleMoveTo(row, column);
    ConsoleRefresh();
}

} // namespace

void BusyCharacterShow(uint16_t pollCount) { BusyCharacterDraw(pollCount >> 10, kBlack, kGreen); }

void BusyCharacterDraw(unsigned step, int foreground, int background)
{
    drawCorner(kBusyGlyphs[step & 3], foreground, background);
}

void BusyCharacterErase() { drawCorner(' ', kWhite, kBlack); }
