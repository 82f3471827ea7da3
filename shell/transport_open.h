#pragma once

// Opening the transport the command line chose. shell/ alone knows the back
// ends; the rest of the program sees the adapter handle.

#include <cstdint>
#include <memory>

#include "platform/aspi/manager.h"
#include "scsi/adapter.h"
#include "scsi/stand_alone.h"
#include "shell/command_line.h"

enum TransportOpenResult : uint8_t {
    transportOpened,
    transportNotOpened,    // its message is printed; the usage text follows
};

// The open transport and what keeps it alive for the run.
struct Transport {
    AdapterHandle handle;
    std::unique_ptr<ScsiManager> manager;
    std::unique_ptr<StandAloneHandle> standAlone;
};

// For the ASPI types the host-adapter port probe runs first when the
// command line chose no bus (it may turn adapter type 0 into 1).
TransportOpenResult TransportOpen(const CommandLine& line, Transport& transport);
// Closes the stand-alone file; the rest needs no closing.
void TransportClose(Transport& transport);
