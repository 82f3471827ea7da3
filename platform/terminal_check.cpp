#include "platform/terminal_check.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// The terminal description has cursor addressing.
bool terminalUsable()
{
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return false;
    }
    const char* move = tigetstr("cup");
    const bool usable = move != nullptr && move != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    return usable;
}

} // namespace

std::string TerminalRefusal()
{
    if (isatty(STDIN_FILENO) != 1) {
        return std::string();
    }
    if (isatty(STDOUT_FILENO) != 1) {
        return "ZEPHALIN needs a terminal on standard output.";
    }
    if (!terminalUsable()) {
        const char* type = std::getenv("TERM");
        return std::string("ZEPHALIN cannot use the terminal type TERM=") + (type != nullptr ? type : "") + ".";
    }
    return std::string();
}
