/*
 * Gives the form tests a console without a display, started and shut down around each test, and
 * the means to drive and inspect it. keysscript turns readable text into queued keys, the code
 * under test reads them, and RecordingConsole keeps a copy of the screen from each show call.
 * Tests then compare those copies, with cellschanged or cell by cell.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/screen.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "tests/support/screen_reading.h"

// Keeps the screen as it was shown at each key read.
struct RecordingConsole : HeadlessConsole {
    using HeadlessConsole::HeadlessConsole;
    std::vector<ConsoleScreen> shown;
    void show(const ConsoleScreen& screen, bool force) override
    {
        shown.push_back(screen);
        HeadlessConsole::show(screen, force);
    }
};

// A headless console with the form library started on it.
struct FormsTest : ::testing::Test {
    RecordingConsole console;
    // Declared after console, so it is destroyed first and the console outlives the scope that
    // refers to it.
    HeadlessConsoleScope scope{console};
    explicit FormsTest(int videoMode = kVideoModeColour) : console(videoMode) {}
    void SetUp() override
    {
        screenstartup("");
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        // Clearing comes after the colours are set, so that the blank cells start as 7 on 0.
        ConsoleClear();
    }
    void TearDown() override { screenshutdown(); }

    static ColourSet defaults()
    {
        ColourSet colours;
        colourdefault(colours);
        return colours;
    }

};

// Keys from a readable script: plain characters, and names in angle brackets
// such as <Tab>, <F3>, <Home>, <BS>, <Del>, <Ins>, <Esc>, <CtrlBS>, <E0Left>.
inline void keysscript(HeadlessConsole& console, std::string_view script)
{
    // extended tells a scan code, which goes in through extended or extendedE0, from a plain key
    // byte.
    struct Named {
        std::string_view name;
        int byte;
        bool extended;
    };
    static constexpr Named kNames[] = {
        {"Tab", keyTab, false},       {"Enter", keyEnter, false},  {"BS", keyBackspace, false},
        {"CtrlBS", keyCtrlBackspace, false}, {"Esc", keyEscape, false}, {"ShiftTab", scanShiftTab, true},
        {"Home", scanHome, true},     {"End", scanEnd, true},      {"Up", scanUp, true},
        {"Down", scanDown, true},     {"Left", scanLeft, true},    {"Right", scanRight, true},
        {"PgUp", scanPgUp, true},     {"PgDn", scanPgDn, true},    {"Ins", scanIns, true},
        {"Del", scanDel, true},       {"F1", scanF1, true},        {"F2", scanF2, true},
        {"F3", scanF3, true},         {"F4", scanF4, true},        {"F5", scanF5, true},
        {"F6", scanF6, true},         {"F7", scanF7, true},        {"F8", scanF8, true},
        {"F10", scanF10, true},
    };
    while (!script.empty()) {
        size_t close = script.find('>');
        // A '<' with no '>' anywhere after it is typed as a plain character. With a name later in
        // the script it is not: "<5<Tab>" would be looked up as "5<Tab".
        if (script[0] != '<' || close == std::string_view::npos) {
            console.key(static_cast<uint8_t>(script[0]));
            script.remove_prefix(1);
            continue;
        }
        std::string_view name = script.substr(1, close - 1);
        // "<E0Left>" becomes the name Left and is sent through extendedE0; on a plain key such as
        // Tab the prefix changes nothing.
        bool e0 = name.starts_with("E0");
        if (e0) {
            name.remove_prefix(2);
        }
        bool found = false;
        for (const Named& named : kNames) {
            if (named.name == name) {
                found = true;
                if (!named.extended) {
                    console.key(static_cast<uint8_t>(named.byte));
                } else if (e0) {
                    console.extendedE0(static_cast<uint8_t>(named.byte));
                } else {
                    console.extended(static_cast<uint8_t>(named.byte));
                }
            }
        }
        // An unknown name fails the test but queues no key, and the rest of the script still goes
        // in.
        EXPECT_TRUE(found) << name;
        script.remove_prefix(close + 1);
    }
}

// Cells that differ between two screens.
inline int cellschanged(const ConsoleScreen& before, const ConsoleScreen& after)
{
    int changed = 0;
    for (int row = 0; row < kConsoleRows; ++row) {
        for (int column = 0; column < kConsoleColumns; ++column) {
            // A cell counts once however much of it differs. The cursor is not part of the cells,
            // so callers compare it separately.
            changed += before.cells[row][column] == after.cells[row][column] ? 0 : 1;
        }
    }
    return changed;
}
