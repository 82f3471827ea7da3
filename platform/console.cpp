#include "platform/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"

namespace {

struct ConsoleState_ {
    ConsoleScreen screen;
    int foreground = 7;
    int background = 0;
    ConsoleBackend* backend = nullptr;
    std::string transcript;
    bool changed = true;    // since the last show
    bool shown = false;     // the back end has shown a screen
    int64_t lastShow = 0;   // monotonic milliseconds, read only for a back end with an interval
};

ConsoleState_& state()
{
    static ConsoleState_ s;
    return s;
}

int clampInt(int value, int low, int high) { return std::min(std::max(value, low), high); }

// Cells from the cursor on in the current colours; the cursor stops at the
// last column, which keeps the last character of a text too long for the row.
void putCells(std::span<const uint8_t> characters)
{
    if (characters.empty()) {
        return;
    }
    auto& s = state();
    s.changed = true;
    // The row, column and colours held apart from the state, so that the
    // writes of the cells need not read them back.
    auto& row = s.screen.cells[s.screen.cursorRow - 1];
    int column = s.screen.cursorColumn;
    const auto foreground = static_cast<uint8_t>(s.foreground);
    const auto background = static_cast<uint8_t>(s.background);
    for (uint8_t character : characters) {
        row[column - 1] = ConsoleCell{character, foreground, background};
        column += column < kConsoleColumns ? 1 : 0;
    }
    s.screen.cursorColumn = column;
}

void putCell(uint8_t character) { putCells(std::span(&character, 1)); }

void scrollUp()
{
    auto& s = state();
    s.changed = true;
    std::memmove(&s.screen.cells[0], &s.screen.cells[1], sizeof(s.screen.cells[0]) * (kConsoleRows - 1));
    for (ConsoleCell& cell : s.screen.cells[kConsoleRows - 1]) {
        cell = ConsoleCell{' ', static_cast<uint8_t>(s.foreground), static_cast<uint8_t>(s.background)};
    }
}

ConsoleBackend& backend()
{
    auto& s = state();
    if (s.backend == nullptr) {
        std::fputs("zephalin: no console back end installed\n", stderr);
        std::abort();
    }
    return *s.backend;
}

void showNow(ConsoleBackend& b, bool force, int64_t now)
{
    auto& s = state();
    b.show(s.screen, force);
    s.changed = false;
    s.shown = true;
    s.lastShow = now;
}

// The clock is read only for a back end that limits its shows.
int64_t showTime(ConsoleBackend& b) { return b.showIntervalMilliseconds() > 0 ? ClockMonotonicMilliseconds() : 0; }

} // namespace

void ConsoleInstall(ConsoleBackend* backend)
{
    auto& s = state();
    s.backend = backend;
    s.changed = true;
    s.shown = false;
}

ConsoleBackend* ConsoleInstalled() { return state().backend; }

void ConsoleSetForeground(int colour) { state().foreground = colour & 0x0F; }

void ConsoleSetBackground(int colour) { state().background = colour & 0x07; }

int ConsoleForeground() { return state().foreground; }

int ConsoleBackground() { return state().background; }

void ConsoleMoveTo(int row, int column)
{
    auto& s = state();
    s.screen.cursorRow = clampInt(row, 1, kConsoleRows);
    s.screen.cursorColumn = clampInt(column, 1, kConsoleColumns);
    s.changed = true;
}

void ConsoleWrite(std::string_view text)
{
    putCells(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void ConsoleWriteRaw(std::span<const uint8_t> bytes) { putCells(bytes); }

void ConsolePrint(std::string_view text)
{
    auto& s = state();
    s.transcript.append(text);
    for (char c : text) {
        if (c == '\r') {
            s.screen.cursorColumn = 1;
            continue;
        }
        if (c == '\n') {
            s.screen.cursorColumn = 1;
            if (s.screen.cursorRow == kConsoleRows) {
                scrollUp();
            } else {
                ++s.screen.cursorRow;
            }
            continue;
        }
        putCell(static_cast<uint8_t>(c));
    }
}

void ConsoleClear()
{
    auto& s = state();
    for (auto& row : s.screen.cells) {
        for (ConsoleCell& cell : row) {
            cell = ConsoleCell{' ', static_cast<uint8_t>(s.foreground), static_cast<uint8_t>(s.background)};
        }
    }
    s.screen.cursorRow = 1;
    s.screen.cursorColumn = 1;
    s.changed = true;
}

void ConsoleShowCursor(bool visible)
{
    state().screen.cursorVisible = visible;
    state().changed = true;
}

void ConsoleSetCursorShape(uint16_t shape)
{
    state().screen.cursorShape = shape;
    state().changed = true;
}

int ConsoleVideoMode()
{
    auto* b = state().backend;
    return b == nullptr ? kVideoModeColour : b->videoMode();
}

int ConsoleReadKey()
{
    ConsoleBackend& b = backend();
    showNow(b, false, showTime(b));
    return b.readKey();
}

int ConsoleReadWholeKey()
{
    int key = ConsoleReadKey();
    if (key == kKeyPrefix || key == kKeyPrefixE0) {
        key = ConsoleReadKey();
    }
    return key;
}

bool ConsoleKeyPending()
{
    ConsoleBackend& b = backend();
    ConsoleRefresh();
    return b.keyPending();
}

void ConsoleRefresh()
{
    auto& s = state();
    if (s.backend == nullptr || !s.changed) {
        return;
    }
    const int64_t now = showTime(*s.backend);
    if (s.shown && now - s.lastShow < s.backend->showIntervalMilliseconds()) {
        return;
    }
    showNow(*s.backend, false, now);
}

void ConsoleFlush()
{
    auto& s = state();
    if (s.backend != nullptr && s.changed) {
        showNow(*s.backend, false, showTime(*s.backend));
    }
}

void ConsoleSuspend()
{
    if (auto* b = state().backend) {
        b->suspend();
    }
}

void ConsoleResume()
{
    if (auto* b = state().backend) {
        b->resume();
        showNow(*b, true, showTime(*b));
    }
}

const ConsoleScreen& ConsoleState() { return state().screen; }

ConsoleCell ConsoleCellAt(int row, int column)
{
    return state().screen.cells[clampInt(row, 1, kConsoleRows) - 1][clampInt(column, 1, kConsoleColumns) - 1];
}

std::string ConsoleRowText(int row)
{
    std::string text;
    for (const ConsoleCell& cell : state().screen.cells[clampInt(row, 1, kConsoleRows) - 1]) {
        text.push_back(static_cast<char>(cell.character));
    }
    return text;
}

const std::string& ConsoleTranscript() { return state().transcript; }

void ConsoleTranscriptClear() { state().transcript.clear(); }
