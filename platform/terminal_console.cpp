#include "platform/terminal_console.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_restore.h"

namespace {

// Long work shows at most about 30 screens a second.
constexpr int64_t kShowIntervalMilliseconds = 33;
constexpr int kEscapeDelayMilliseconds = 25;
constexpr std::string_view kAsciiCodeset = "ANSI_X3.4-1968";
constexpr const char* kUtf8Locale = "C.UTF-8";

enum CursorMode : int {
    cursorHidden = 0,
    cursorNormal = 1,
    cursorBlock = 2,
};

int terminalColours()
{
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return -1;
    }
    int colours = tigetnum("colors");
    del_curterm(cur_term);
    return colours < 0 ? 0 : colours;
}

// Only the character type follows the environment (number formats stay those
// of the C locale). A plain ASCII locale still gets the UTF-8 glyphs, as
// today's terminals show them.
void chooseCharacterLocale()
{
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) == kAsciiCodeset) {
        std::setlocale(LC_CTYPE, kUtf8Locale);
    }
}

} // namespace

TerminalConsole::TerminalConsole()
{
    chooseCharacterLocale();
    interactive_ = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
    if (interactive_) {
        colours_ = terminalColours();
        if (colours_ < 0) {
            interactive_ = false;
            colours_ = 0;
        }
    }
    monochrome_ = TerminalIsMonochrome(colours_, std::getenv("NO_COLOR"));
    TerminalRestoreInstall();
}

TerminalConsole::~TerminalConsole() { end(); }

bool TerminalConsole::start()
{
    if (!interactive_) {
        return false;
    }
    if (started_) {
        return true;
    }
    std::fflush(stdout);
    TerminalRestoreSaveModes();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        interactive_ = false;
        return false;
    }
    set_term(screen_);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscapeDelayMilliseconds);
    if (!monochrome_ && has_colors()) {
        start_color();
    } else {
        monochrome_ = true;
    }
    TerminalRestoreArm();
    started_ = true;
    shownValid_ = false;
    cursorMode_ = -1;
    return true;
}

void TerminalConsole::end()
{
    if (!started_) {
        return;
    }
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    started_ = false;
    suspended_ = false;
    TerminalRestoreDisarm();
    std::fflush(stdout);
}

void TerminalConsole::show(const ConsoleScreen& screen, bool force)
{
    latest_ = &screen;
    if (suspended_ || !start()) {
        return;
    }
    draw(screen, force);
}

int64_t TerminalConsole::showIntervalMilliseconds() { return kShowIntervalMilliseconds; }

void TerminalConsole::draw(const ConsoleScreen& screen, bool force)
{
    if (drawTooSmall(force)) {
        return;
    }
    if (force) {
        clearok(curscr, TRUE);
        shownValid_ = false;
    }
    for (int row = 0; row < kConsoleRows; ++row) {
        for (int column = 0; column < kConsoleColumns; ++column) {
            const ConsoleCell& cell = screen.cells[row][column];
            if (!shownValid_ || !(cell == shown_.cells[row][column])) {
                drawCell(row, column, cell);
            }
        }
    }
    shown_ = screen;
    shownValid_ = true;
    placeCursor(screen);
    wrefresh(stdscr);
}

// Answers true (after saying so on the terminal) while it is smaller than 80 x 25.
bool TerminalConsole::drawTooSmall(bool force)
{
    bool small = LINES < kConsoleRows || COLS < kConsoleColumns;
    if (!small) {
        if (tooSmall_) {
            tooSmall_ = false;
            shownValid_ = false;
            werase(stdscr);
        }
        return false;
    }
    if (!tooSmall_ || force) {
        tooSmall_ = true;
        shownValid_ = false;
        std::string message = "ZEPHALIN needs a terminal of at least 80 x 25; this one is " +
                              std::to_string(COLS) + " x " + std::to_string(LINES) + ". Please enlarge it.";
        wattrset(stdscr, A_NORMAL);
        werase(stdscr);
        mvwaddnstr(stdscr, 0, 0, message.c_str(), -1);
        curs_set(cursorHidden);
        cursorMode_ = -1;
        wrefresh(stdscr);
    }
    return true;
}

void TerminalConsole::drawCell(int row, int column, const ConsoleCell& cell)
{
    TerminalLook look = TerminalLookFor(cell.foreground, cell.background, colours_, monochrome_);
    short pair = 0;
    if (look.colour) {
        pair = pairFor(look.foreground, look.background);
        if (pair == 0) {
            look = TerminalLookFor(cell.foreground, cell.background, colours_, true);
        }
    }
    attr_t attributes = (look.bold ? A_BOLD : A_NORMAL) | (look.underline ? A_UNDERLINE : A_NORMAL) |
                        (look.reverse ? A_REVERSE : A_NORMAL);
    wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), L'\0'};
    cchar_t shown;
    setcchar(&shown, glyph, attributes, pair, nullptr);
    mvwadd_wch(stdscr, row, column, &shown);
}

// Pairs are made as colours are first used; 0 when the terminal has no pair left.
short TerminalConsole::pairFor(short foreground, short background)
{
    short& pair = pairs_[foreground & 0x0F][background & 0x07];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        if (init_pair(nextPair_, foreground, background) == OK) {
            pair = nextPair_++;
        }
    }
    return pair;
}

void TerminalConsole::placeCursor(const ConsoleScreen& screen)
{
    int mode = !screen.cursorVisible ? cursorHidden : screen.cursorShape == kCursorInsert ? cursorBlock : cursorNormal;
    if (mode != cursorMode_) {
        curs_set(mode);
        cursorMode_ = mode;
    }
    wmove(stdscr, screen.cursorRow - 1, screen.cursorColumn - 1);
}

void TerminalConsole::push(uint8_t first, uint8_t second, int length)
{
    keys_.push_back(first);
    if (length == 2) {
        keys_.push_back(second);
    }
}

// Reads at most one key into the queue. The end of input reads as F3, which
// leaves every form, so a lost terminal never spins a form's loop.
void TerminalConsole::takeKey(int timeoutMilliseconds)
{
    if (!started_) {
        takeByte();
        return;
    }
    wtimeout(stdscr, timeoutMilliseconds);
    wint_t code = 0;
    errno = 0;
    int kind = wget_wch(stdscr, &code);
    if (kind == ERR) {
        if (timeoutMilliseconds < 0 && errno != EINTR) {
            push(kKeyPrefix, scanF3, 2);
        }
        return;
    }
    if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
        if (latest_ != nullptr) {
            draw(*latest_, true);
        }
        return;
    }
    if (tooSmall_) {
        return;   // the operator cannot see what the key would do
    }
    DosKey key = TerminalKeyToDos(kind == KEY_CODE_YES, static_cast<uint32_t>(code));
    if (key.length > 0) {
        push(key.bytes[0], key.bytes[1], key.length);
    }
}

// Without full screen: one byte of standard input, if one is there.
void TerminalConsole::takeByte()
{
    uint8_t byte = 0;
    ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) {
        DosKey key = TerminalKeyToDos(false, byte);
        if (key.length > 0) {
            push(key.bytes[0], key.bytes[1], key.length);
        }
        return;
    }
    if (got < 0 && errno == EINTR) {
        return;
    }
    push(kKeyPrefix, scanF3, 2);
}

int TerminalConsole::readKey()
{
    while (keys_.empty()) {
        takeKey(-1);
    }
    int byte = keys_.front();
    keys_.pop_front();
    return byte;
}

bool TerminalConsole::keyPending()
{
    if (keys_.empty()) {
        if (started_) {
            takeKey(0);
        } else {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (poll(&input, 1, 0) == 1) {
                takeByte();
            }
        }
    }
    return !keys_.empty();
}

int TerminalConsole::videoMode() { return monochrome_ ? kVideoModeMonochrome : kVideoModeColour; }

void TerminalConsole::suspend()
{
    if (!started_ || suspended_) {
        return;
    }
    endwin();
    TerminalRestoreDisarm();
    suspended_ = true;
    std::fflush(stdout);
}

void TerminalConsole::resume()
{
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    TerminalRestoreSaveModes();
    TerminalRestoreArm();
    shownValid_ = false;
    cursorMode_ = -1;
    wrefresh(stdscr);
}
