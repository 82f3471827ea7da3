#include "platform/terminal_restore.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

struct RestoreSignal {
    int number;
    bool raiseAgain;   // false: a fault that recurs when the handler returns
};

constexpr RestoreSignal kSignals[] = {
    {SIGTERM, true}, {SIGHUP, true},  {SIGINT, true},  {SIGQUIT, true},
    {SIGABRT, false}, {SIGSEGV, false}, {SIGBUS, false}, {SIGFPE, false}, {SIGILL, false},
};

// Capabilities that leave full screen: attributes off, cursor normal, keypad
// local, normal screen.
constexpr const char* kLeaveCapabilities[] = {"sgr0", "cnorm", "rmkx", "rmcup"};

constexpr size_t kSequenceSize = 256;

char leaveSequence[kSequenceSize];
size_t leaveLength = 0;
termios savedModes{};
bool modesSaved = false;
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t holding = 0;
volatile sig_atomic_t pending = 0;
struct sigaction previous[64];

void restoreNow()
{
    if (armed == 0) {
        return;
    }
    armed = 0;
    ssize_t written = write(STDOUT_FILENO, leaveSequence, leaveLength);
    (void)written;
    if (modesSaved) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    }
}

bool terminating(int number)
{
    for (const RestoreSignal& s : kSignals) {
        if (s.number == number) {
            return s.raiseAgain;
        }
    }
    return false;
}

// The terminal back, then the signal's own action.
void endBySignal(int number)
{
    restoreNow();
    sigaction(number, &previous[number], nullptr);
    if (terminating(number)) {
        raise(number);
    }
}

void onSignal(int number)
{
    if (holding != 0 && pending == 0 && terminating(number)) {
        pending = number;
        return;
    }
    endBySignal(number);
}

void restoreAtExit() { restoreNow(); }

} // namespace

void TerminalRestoreInstall()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    std::atexit(restoreAtExit);
    for (const RestoreSignal& s : kSignals) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        sigaction(s.number, nullptr, &previous[s.number]);
        if (previous[s.number].sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(s.number, &action, nullptr);
    }
}

void TerminalRestoreSaveModes() { modesSaved = tcgetattr(STDIN_FILENO, &savedModes) == 0; }

void TerminalRestoreArm()
{
    leaveLength = 0;
    for (const char* name : kLeaveCapabilities) {
        const char* value = tigetstr(name);
        if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
            continue;
        }
        size_t length = std::strlen(value);
        if (leaveLength + length <= kSequenceSize) {
            std::memcpy(leaveSequence + leaveLength, value, length);
            leaveLength += length;
        }
    }
    armed = 1;
}

void TerminalRestoreDisarm() { armed = 0; }

void TerminationHold()
{
    pending = 0;
    holding = 1;
}

int TerminationPending() { return pending; }

void TerminationRelease()
{
    holding = 0;
    const int number = pending;
    pending = 0;
    if (number != 0) {
        endBySignal(number);
    }
}
