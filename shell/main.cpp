#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_check.h"
#include "platform/terminal_console.h"
#include "shell/command_line.h"
#include "shell/entry.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    // An operator at a terminal that cannot show the screen could not leave
    // the program: it ends before taking a key. The usage text and the
    // version line need no screen.
    const CommandLine line = CommandLineParse(arguments);
    if (!line.usageWanted && !line.versionWanted) {
        const std::string refusal = TerminalRefusal();
        if (!refusal.empty()) {
            std::fprintf(stderr, "%s\n", refusal.c_str());
            return exitStartupFailure;
        }
    }
    int status = 0;
    {
        TerminalConsole terminal;
        ConsoleInstall(&terminal);
        status = ProgramEntry(arguments);
        terminal.end();
        ConsoleInstall(nullptr);
    }
    // What the program printed stays on the normal terminal.
    std::fwrite(ConsoleTranscript().data(), 1, ConsoleTranscript().size(), stdout);
    std::fflush(stdout);
    return status;
}
