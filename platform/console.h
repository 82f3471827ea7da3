#pragma once

// The console: one virtual 80 x 25 screen of cells that every part of the
// program draws into, and the keyboard as DOS key bytes. A back end (the
// terminal, or the headless one of the tests) only shows the virtual screen
// and supplies keys.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr int kConsoleRows = 25;
constexpr int kConsoleColumns = 80;

// Cursor shapes as scan-line pairs.
constexpr uint16_t kCursorNormal = 0x0607;
constexpr uint16_t kCursorInsert = 0x0307;

// Video modes reported by ConsoleVideoMode.
constexpr int kVideoModeColour = 3;
constexpr int kVideoModeMonochrome = 7;

// Prefix bytes of extended keys.
constexpr int kKeyPrefix = 0x00;
constexpr int kKeyPrefixE0 = 0xE0;

struct ConsoleCell {
    uint8_t character = ' ';   // code page 437 byte
    uint8_t foreground = 7;    // 0-15
    uint8_t background = 0;    // 0-7
    bool operator==(const ConsoleCell&) const = default;
};

// The whole state a back end shows.
struct ConsoleScreen {
    ConsoleCell cells[kConsoleRows][kConsoleColumns];
    int cursorRow = 1;           // 1-based
    int cursorColumn = 1;        // 1-based
    bool cursorVisible = true;
    uint16_t cursorShape = kCursorNormal;
};

class ConsoleBackend {
public:
    virtual ~ConsoleBackend() = default;
    // Show the screen. With force, every cell is sent; otherwise a back end
    // may send only what changed.
    virtual void show(const ConsoleScreen& screen, bool force) = 0;
    // The least time between two shows during long work (0: no limit). The
    // console keeps to it in ConsoleRefresh; key reads and waits show at once.
    virtual int64_t showIntervalMilliseconds() { return 0; }
    // One key byte, blocking. Extended keys come as two calls: 00h then the scan code.
    virtual int readKey() = 0;
    // True when readKey would return at once.
    virtual bool keyPending() = 0;
    virtual int videoMode() = 0;
    // Hand the terminal back for a command shell, and take it again.
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

// The back end in use. Without one the console still draws into the
// virtual screen; reading a key then is a wiring fault and stops the program.
void ConsoleInstall(ConsoleBackend* backend);
ConsoleBackend* ConsoleInstalled();

void ConsoleSetForeground(int colour);   // 0-15
void ConsoleSetBackground(int colour);   // 0-7
void ConsoleMoveTo(int row, int column); // 1-based; clamped to the screen
// Counted string at the cursor in the current colours; the cursor moves on and
// stops at the last column (no wrap, no scroll). Bytes are shown as their glyphs.
void ConsoleWrite(std::string_view text);
void ConsoleWriteRaw(std::span<const uint8_t> bytes);
// Teletype output as printf on the DOS console: line ends move to the next
// row and scroll at the bottom. The text is also kept in the transcript,
// which the shell prints on the real terminal after leaving full screen.
void ConsolePrint(std::string_view text);
void ConsoleClear();                     // whole screen in the current background
void ConsoleShowCursor(bool visible);
void ConsoleSetCursorShape(uint16_t shape);
int ConsoleVideoMode();
int ConsoleForeground();
int ConsoleBackground();

// Keys: a read shows the screen first, so the operator sees what waits for him.
// A check for a key refreshes the screen (ConsoleRefresh).
int ConsoleReadKey();
// One whole key: after a prefix byte its scan code is read too. Answers the
// last byte read (the scan code of an extended key).
int ConsoleReadWholeKey();
bool ConsoleKeyPending();
// Shows what changed since the last show, unless the back end's interval has
// not passed since then: the change is then held back until the next refresh
// after the interval, or a flush. Cheap when nothing changed: call it on
// every turn of a loop that polls.
void ConsoleRefresh();
// Shows at once what changed since the last show (a change held back
// included). Every wait calls it first (ClockSleepMilliseconds, Delay).
void ConsoleFlush();
void ConsoleSuspend();
void ConsoleResume();

// Reading back, for tests and back ends.
const ConsoleScreen& ConsoleState();
ConsoleCell ConsoleCellAt(int row, int column);
std::string ConsoleRowText(int row);    // 80 characters of the row, 1-based
const std::string& ConsoleTranscript();
void ConsoleTranscriptClear();
