#pragma once

#include <gtest/gtest.h>

#include <string>

#include "forms/screen.h"
#include "platform/console.h"
#include "platform/headless_console.h"

// A headless console with the form library started on it.
struct FormsTest : ::testing::Test {
    HeadlessConsole console;
    HeadlessConsoleScope scope{console};
    explicit FormsTest(int videoMode = kVideoModeColour) : console(videoMode) {}
    void SetUp() override
    {
        screenstartup("");
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        ConsoleClear();
    }
    void TearDown() override { screenshutdown(); }

    static ColourSet defaults()
    {
        ColourSet colours;
        colourdefault(colours);
        return colours;
    }

    static std::string cells(int row, int column, int count) { return ConsoleRowText(row).substr(column - 1, count); }
};

// Cells that differ between two screens.
inline int cellschanged(const ConsoleScreen& before, const ConsoleScreen& after)
{
    int changed = 0;
    for (int row = 0; row < kConsoleRows; ++row) {
        for (int column = 0; column < kConsoleColumns; ++column) {
            changed += before.cells[row][column] == after.cells[row][column] ? 0 : 1;
        }
    }
    return changed;
}
