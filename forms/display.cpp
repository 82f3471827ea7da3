#include "forms/display.h"

#include <algorithm>
#include <string>

#include "platform/console.h"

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
