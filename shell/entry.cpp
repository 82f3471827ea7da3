#include "shell/entry.h"

#include <string>

#include "forms/help_hints.h"
#include "forms/option_file.h"
#include "forms/option_store.h"
#include "forms/screen.h"
#include "platform/command_shell.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/program_files.h"
#include "scsi/program_settings.h"
#include "shell/bus_listing.h"
#include "shell/command_line.h"
#include "shell/transport_open.h"
#include "shell/usage.h"

namespace {

constexpr std::string_view kLeavePrompt = " F10 Command shell    any other key Exit";

void applySettings(const CommandLine& line)
{
    ProgramSettings& settings = Settings();
    settings = ProgramSettings{};
    settings.adapterType = line.adapterType;
    settings.hostAdapterNumber = line.hostAdapterNumber;
    settings.debugMode = line.debugMode;
    settings.targetCount = line.targetCount;
    settings.standAloneFileName = line.standAloneName;
}

void loadOptions(OptionStore& store, const std::string& path)
{
    optionstoreinit(store);
    std::string problem;
    optionfileload(store, path, &problem);
    if (!problem.empty()) {
        ConsolePrint(problem + "\n");
    }
}

// Waits for the operator to leave; F10 opens the command shell first.
void awaitLeave()
{
    for (;;) {
        ConsoleSetForeground(7);
        ConsoleSetBackground(1);
        ConsoleMoveTo(kConsoleRows, 1);
        ConsoleWrite(kLeavePrompt);
        ConsoleSetBackground(0);
        int key = ConsoleReadKey();
        if (key != kKeyPrefix && key != kKeyPrefixE0) {
            return;
        }
        if (ConsoleReadKey() != scanF10) {
            return;
        }
        CommandShellRun();
    }
}

void shutDown(Transport& transport, const OptionStore& store, const std::string& optionFile)
{
    bool standAlone = Settings().adapterType == adapterStandAlone;
    TransportClose(transport);
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleClear();
    if (!standAlone) {
        optionfilesave(store, optionFile);
    }
}

} // namespace

int ProgramEntry(const std::vector<std::string>& arguments, bool interactive)
{
    ConsoleShowCursor(false);
    ConsoleClear();
    ProgramFiles files = ProgramFilesLocate();
    helphintsinstall();
    screenstartup(files.helpFile);   // a missing help file does not stop the program

    CommandLine line = CommandLineParse(arguments);
    applySettings(line);
    Transport transport;
    TransportOpenResult opened = line.usageWanted ? transportNotOpened : TransportOpen(line, transport);
    if (opened == transportFatal) {
        return exitAdapterFatal;
    }
    if (opened != transportOpened) {
        ConsolePrint(UsageText(arguments.empty() ? std::string() : arguments[0]));
        return exitStartupFailure;
    }

    BusListingPrint(&transport.handle, Settings().targetCount);
    OptionStore store;
    loadOptions(store, files.optionFile);
    if (interactive) {
        awaitLeave();
    }
    shutDown(transport, store, files.optionFile);
    return exitNormal;
}
