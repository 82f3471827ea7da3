#include "shell/transport_open.h"

#include <string>
#include <string_view>

#include "forms/colour_names.h"
#include "forms/message_box.h"
#include "platform/console.h"
#include "scsi/port_probe.h"
#include "scsi/program_settings.h"
#include "shell/board_open.h"
#include "shell/bus_open.h"
#include "shell/manager_open.h"

namespace {

constexpr std::string_view kAspiFailure = "Error Initializing ASPI Manager.\n";
constexpr std::string_view kVeskoFailure = "Error Initializing SCSI Card.\n";
constexpr std::string_view kQuilletFailure = "Error Initializing Sorrel Card.\n";
constexpr std::string_view kStandAloneCannotOpen = "Can't open File.";

void printMessage(const std::string& text) { ConsolePrint(text + "\n"); }

void standAloneMessage(const char* text) { failurebox(text); }

TransportOpenResult openAspi(const CommandLine& line, Transport& transport)
{
    if (!line.demo && line.busFile.empty()) {
        HostAdapterPortProbe();
    }
    std::string message;
    transport.manager = ManagerOpen(line, message);
    if (transport.manager == nullptr) {
        if (!message.empty()) {
            printMessage(message);
        }
        ConsolePrint(kAspiFailure);
        return transportNotOpened;
    }
    transport.handle.manager = transport.manager.get();
    return transportOpened;
}

TransportOpenResult openStandAlone(const CommandLine& line, Transport& transport)
{
    switch (StandAloneOpen(line.standAloneName, transport.standAlone)) {
    case standAloneOpened:
        transport.standAlone->messageBox = standAloneMessage;
        transport.handle.standAlone = transport.standAlone.get();
        return transportOpened;
    case standAloneCannotOpen:
        messagebox(colourWhite, colourRed, kStandAloneCannotOpen);
        return transportNotOpened;
    case standAloneBadHeader:
        break;
    }
    return transportNotOpened;
}

// The boards of the bus file behind the port seam; without a bus file the
// system ports stay.
bool installBoards(const CommandLine& line, Transport& transport)
{
    if (line.busFile.empty()) {
        return true;
    }
    BusDescription bus;
    std::string message;
    std::unique_ptr<BoardMachine> machine;
    if (BusFileRead(line.busFile, bus, message)) {
        machine = BoardsOpen(line.busFile, bus, message);
    }
    if (machine == nullptr) {
        printMessage(message);
        return false;
    }
    transport.boards = InstalledPorts(std::move(machine));
    return true;
}

TransportOpenResult openVesko(const CommandLine& line, Transport& transport)
{
    if (installBoards(line, transport)) {
        transport.vesko = VeskoOpen();
    }
    if (transport.vesko == nullptr) {
        ConsolePrint(kVeskoFailure);
        return transportNotOpened;
    }
    transport.handle.vesko = transport.vesko.get();
    return transportOpened;
}

TransportOpenResult openQuillet(const CommandLine& line, Transport& transport)
{
    const QuilletOpenResult opened =
        installBoards(line, transport) ? QuilletOpen(line.hostAdapterNumber, transport.quillet) : quilletNotOpened;
    switch (opened) {
    case quilletOpened:
        transport.handle.quillet = transport.quillet.get();
        return transportOpened;
    case quilletFatal:
        return transportFatal;
    case quilletNotOpened:
        break;
    }
    ConsolePrint(kQuilletFailure);
    return transportNotOpened;
}

} // namespace

TransportOpenResult TransportOpen(const CommandLine& line, Transport& transport)
{
    transport = Transport{};
    switch (line.adapterType) {
    case adapterAspi:
    case adapterAspiIsa:
        return openAspi(line, transport);
    case adapterStandAlone:
        return openStandAlone(line, transport);
    case adapterVesko:
        return openVesko(line, transport);
    case adapterQuillet:
        return openQuillet(line, transport);
    default:
        return transportNotOpened;
    }
}

void TransportClose(Transport& transport) { transport = Transport{}; }
