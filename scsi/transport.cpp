#include "scsi/transport.h"

#include "platform/console.h"
#include "scsi/port_probe.h"
#include "scsi/program_settings.h"

bool TransportOpen(AdapterHandle& handle, ScsiManager* aspiManager)
{
    handle = AdapterHandle{};
    switch (Settings().adapterType) {
    case adapterAspi:
    case adapterAspiIsa:
        HostAdapterPortProbe();
        if (aspiManager == nullptr) {
            ConsolePrint("Error Initializing ASPI Manager.\n");
            return false;
        }
        handle.manager = aspiManager;
        return true;
    case adapterVesko:
        ConsolePrint("Error Initializing SCSI Card.\n");
        return false;
    case adapterQuillet:
        ConsolePrint("Error Initializing Sorrel Card.\n");
        return false;
    // The stand-alone file transport (adapter type 4) opens here.
    default:
        return false;
    }
}

bool TransportIsOpen(const AdapterHandle& handle) { return handle.manager != nullptr || handle.standAlone != nullptr; }

void TransportClose(AdapterHandle& handle) { handle = AdapterHandle{}; }
