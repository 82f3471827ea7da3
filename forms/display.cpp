#include "forms/display.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTextWriteLimit = 83;
constexpr int kLineClearWidth = 79;

} // namespace

void textwrite(std::string_view text, int width)
{
    std::string cells(text.substr(0, kTextWriteLimit));
    int padded = std::clamp(width, 0, kTextWriteLimit);
    if (static_cast<int>(cells.size()) < padded) {
        cells.resize(padded, ' ');
    }
    ConsoleWrite(cells);
}

void lineclear(int row)
{
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleMoveTo(row, 1);
    textwrite({}, kLineClearWidth);
}

void areafill(int foreground, int background, int column, int row, int width, int rows)
{
    ConsoleSetForeground(foreground);
    ConsoleSetBackground(background);
    for (int line = row; line < row + rows; ++line) {
        ConsoleMoveTo(line, column);
        textwrite({}, width);
    }
}

void textcentred(std::string_view text, int row)
{
    ConsoleMoveTo(row, (kConsoleColumns - static_cast<int>(text.size())) / 2);
    ConsoleWrite(text);
}

DisplaySnapshot displaysave() { return {ConsoleState(), ConsoleForeground(), ConsoleBackground()}; }

void displayrestore(const DisplaySnapshot& saved)
{
    for (int row = 1; row <= kConsoleRows; ++row) {
        const ConsoleCell* cells = saved.screen.cells[row - 1];
        // One write for each run of cells in the same colours.
        for (int column = 0; column < kConsoleColumns;) {
            int end = column;
            std::string run;
            while (end < kConsoleColumns && cells[end].foreground == cells[column].foreground &&
                   cells[end].background == cells[column].background) {
                run.push_back(static_cast<char>(cells[end].character));
                ++end;
            }
            ConsoleSetForeground(cells[column].foreground);
            ConsoleSetBackground(cells[column].background);
            ConsoleMoveTo(row, column + 1);
            ConsoleWrite(run);
            column = end;
        }
    }
    ConsoleMoveTo(saved.screen.cursorRow, saved.screen.cursorColumn);
    ConsoleSetCursorShape(saved.screen.cursorShape);
    ConsoleShowCursor(saved.screen.cursorVisible);
    ConsoleSetForeground(saved.foreground);
    ConsoleSetBackground(saved.background);
}
