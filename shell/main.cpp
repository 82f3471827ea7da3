#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_console.h"
#include "shell/entry.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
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
