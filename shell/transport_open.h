#pragma once

// Opening the transport the command line chose. shell/ alone knows the back
// ends; the rest of the program sees the adapter handle.

#include <cstdint>
#include <memory>

#include "platform/aspi/manager.h"
#include "scsi/adapter.h"
#include "shell/command_line.h"

enum TransportOpenResult : uint8_t {
    transportOpened,
    transportNotOpened,    // its message is printed; the usage text follows
    transportFatal,        // its message is printed; the program ends with exitAdapterFatal
};

// The open transport and what keeps it alive for the run.
struct Transport {
    AdapterHandle handle;
    std::unique_ptr<ScsiManager> manager;
};

TransportOpenResult TransportOpen(const CommandLine& line, Transport& transport);
void TransportClose(Transport& transport);
