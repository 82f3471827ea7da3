#include "shell/entry.h"

#include <string>

#include "forms/help_hints.h"
#include "forms/option_file.h"
#include "forms/option_store.h"
#include "forms/screen.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/program_files.h"
#include "platform/program_version.h"
#include "scsi/program_settings.h"
#include "shell/bus_scan.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/transport_open.h"
#include "shell/usage.h"

namespace {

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

// Answers what stands in the way of the option file; it is printed, so that
// it is seen again after the program ends, and the main screen shows it.
std::string loadOptions(OptionStore& store, const std::string& path)
{
    optionstoreinit(store);
    std::string problem;
    optionfileload(store, path, &problem);
    if (!problem.empty()) {
        ConsolePrint(problem + "\n");
    }
    return problem;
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

int ProgramEntry(const std::vector<std::string>& arguments)
{
    ConsoleShowCursor(false);
    ConsoleClear();
    ProgramFiles files = ProgramFilesLocate();
    helphintsinstall();
    screenstartup(files.helpFile);   // a missing help file does not stop the program

    CommandLine line = CommandLineParse(arguments);
    if (line.versionWanted) {
        ConsolePrint(std::string(kProgramVersion) + "\n");
        return exitNormal;
    }
    applySettings(line);
    Transport transport;
    TransportOpenResult opened = line.usageWanted ? transportNotOpened : TransportOpen(line, transport);
    if (opened == transportFatal) {
        return exitAdapterFatal;
    }
    if (opened != transportOpened) {
        ConsolePrint(UsageText(arguments.empty() ? std::string() : arguments[0]));
        return line.usageWanted ? line.exitStatus : exitStartupFailure;
    }

    TargetTable table;
    if (Settings().adapterType == adapterVesko) {
        TargetTableScan(&transport.handle, table);   // the adapter's first scan is done once more
    }
    TargetTableScan(&transport.handle, table);
    OptionStore store;
    const std::string problem = loadOptions(store, files.optionFile);
    MainScreenOutcome outcome = MainScreenRun(&transport.handle, table, store, problem);
    if (outcome != mainScreenLeft) {
        ConsolePrint(DosFormat("Error Opening Main Screen (%d).\n", outcome));
        return exitStartupFailure;
    }
    shutDown(transport, store, files.optionFile);
    return exitNormal;
}
