#include "shell/entry.h"

#include "forms/help_hints.h"
#include "forms/screen.h"
#include "platform/console.h"
#include "platform/program_files.h"
#include "shell/command_line.h"
#include "shell/transport_open.h"
#include "shell/usage.h"

namespace {

void shutDown(Transport& transport)
{
    TransportClose(transport);
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleClear();
}

} // namespace

int ProgramEntry(const std::vector<std::string>& arguments, bool interactive)
{
    (void)interactive;
    ConsoleShowCursor(false);
    ConsoleClear();
    ProgramFiles files = ProgramFilesLocate();
    helphintsinstall();
    screenstartup(files.helpFile);   // a missing help file does not stop the program

    CommandLine line = CommandLineParse(arguments);
    Transport transport;
    TransportOpenResult opened = line.usageWanted ? transportNotOpened : TransportOpen(line, transport);
    if (opened == transportFatal) {
        return exitAdapterFatal;
    }
    if (opened != transportOpened) {
        ConsolePrint(UsageText(arguments.empty() ? std::string() : arguments[0]));
        return exitStartupFailure;
    }
    shutDown(transport);
    return exitNormal;
}
