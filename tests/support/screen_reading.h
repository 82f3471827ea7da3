#pragma once

// Reading what the operator sees: cells of the console's screen, texts of
// screens a recording console kept, and a whole screen as a picture that a
// test can hold as a constant.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"

// count characters of the row from column, 1-based.
inline std::string cells(int row, int column, int count) { return ConsoleRowText(row).substr(column - 1, count); }

// The characters of one row of a kept screen.
inline std::string screenrow(const ConsoleScreen& screen, int row)
{
    std::string text;
    for (const ConsoleCell& cell : screen.cells[row - 1]) {
        text.push_back(static_cast<char>(cell.character));
    }
    return text;
}

// True when one of the screens held the text on the row.
inline bool wasShown(const std::vector<ConsoleScreen>& screens, int row, const std::string& text)
{
    for (const ConsoleScreen& screen : screens) {
        if (screenrow(screen, row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Every row that is not blank in 7 on 0, one line each: the row number, its
// characters without the trailing blanks, and its colours as runs of
// foreground/background*cells.
inline std::string screenpicture(const ConsoleScreen& screen)
{
    std::string picture;
    for (int row = 1; row <= kConsoleRows; ++row) {
        const ConsoleCell* cells = screen.cells[row - 1];
        bool blank = true;
        for (int column = 0; column < kConsoleColumns; ++column) {
            blank = blank && cells[column] == ConsoleCell{};
        }
        if (blank) {
            continue;
        }
        std::string text = screenrow(screen, row);
        text.erase(text.find_last_not_of(' ') + 1);
        std::string runs;
        for (int column = 0; column < kConsoleColumns;) {
            int end = column;
            while (end < kConsoleColumns && cells[end].foreground == cells[column].foreground &&
                   cells[end].background == cells[column].background) {
                ++end;
            }
            char run[16];
            std::snprintf(run, sizeof run, " %d/%d*%d", cells[column].foreground, cells[column].background,
                          end - column);
            runs += run;
            column = end;
        }
        char number[8];
        std::snprintf(number, sizeof number, "%02d|", row);
        picture += number + text + "|" + runs.substr(1) + "\n";
    }
    return picture;
}
