#include "shell/transport_open.h"

#include <string>
#include <string_view>

#include "forms/colour_names.h"
#include "forms/message_box.h"
#include "platform/console.h"
#include "scsi/port_probe.h"
#include "scsi/program_settings.h"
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
        ConsolePrint(kVeskoFailure);
        return transportNotOpened;
    case adapterQuillet:
        ConsolePrint(kQuilletFailure);
        return transportNotOpened;
    default:
        return transportNotOpened;
    }
}

void TransportClose(Transport& transport) { transport = Transport{}; }
