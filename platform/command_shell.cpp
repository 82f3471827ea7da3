#include "platform/command_shell.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/result_code.h"

namespace {

constexpr const char* kDefaultShell = "/bin/sh";
constexpr int kShellNotStarted = 127;

// Signals the terminal sends go to the shell while it runs, not to us.
constexpr int kShellSignals[] = {SIGINT, SIGQUIT};

const char* shellPath()
{
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && shell[0] != '\0' ? shell : kDefaultShell;
}

int runShell(const char* path)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction saved[std::size(kShellSignals)];
    for (size_t i = 0; i < std::size(kShellSignals); ++i) {
        sigaction(kShellSignals[i], &ignore, &saved[i]);
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        for (int number : kShellSignals) {
            signal(number, SIG_DFL);
        }
        execl(path, path, static_cast<char*>(nullptr));
        std::fprintf(stderr, "zephalin: cannot start %s: %s\n", path, std::strerror(errno));
        _exit(kShellNotStarted);
    }
    int status = 0;
    if (child > 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    } else {
        std::fprintf(stderr, "zephalin: cannot start %s: %s\n", path, std::strerror(errno));
    }
    for (size_t i = 0; i < std::size(kShellSignals); ++i) {
        sigaction(kShellSignals[i], &saved[i], nullptr);
    }
    bool started = child > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == kShellNotStarted);
    return started ? rcOk : rcFailed;
}

void putBack(const ConsoleScreen& screen, int foreground, int background)
{
    for (int row = 1; row <= kConsoleRows; ++row) {
        for (int column = 1; column <= kConsoleColumns; ++column) {
            const ConsoleCell& cell = screen.cells[row - 1][column - 1];
            ConsoleSetForeground(cell.foreground);
            ConsoleSetBackground(cell.background);
            ConsoleMoveTo(row, column);
            ConsoleWriteRaw(std::span<const uint8_t>(&cell.character, 1));
        }
    }
    ConsoleSetForeground(foreground);
    ConsoleSetBackground(background);
    ConsoleMoveTo(screen.cursorRow, screen.cursorColumn);
    ConsoleShowCursor(screen.cursorVisible);
    ConsoleSetCursorShape(screen.cursorShape);
}

} // namespace

uint16_t CommandShellRun()
{
    const ConsoleScreen saved = ConsoleState();
    int foreground = ConsoleForeground();
    int background = ConsoleBackground();

    ConsoleSetCursorShape(kCursorNormal);
    ConsoleShowCursor(true);
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleClear();
    ConsoleSuspend();

    const char* path = shellPath();
    std::printf("Type exit to return to ZEPHALIN.\n");
    uint16_t result = static_cast<uint16_t>(runShell(path));

    putBack(saved, foreground, background);
    ConsoleResume();
    return result;
}
