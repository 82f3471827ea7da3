#include "shell/transport_open.h"

#include <string_view>

#include "platform/console.h"

namespace {

struct OpenFailure {
    int16_t adapterType;
    std::string_view message;
};

constexpr OpenFailure kOpenFailures[] = {
    {adapterAspi, "Error Initializing ASPI Manager.\n"},
    {adapterAspiIsa, "Error Initializing ASPI Manager.\n"},
    {adapterVesko, "Error Initializing SCSI Card.\n"},
    {adapterQuillet, "Error Initializing Sorrel Card.\n"},
    {adapterStandAlone, "Error Initializing Stand Alone.\n"},
};

TransportOpenResult notOpened(int16_t adapterType)
{
    for (const OpenFailure& failure : kOpenFailures) {
        if (failure.adapterType == adapterType) {
            ConsolePrint(failure.message);
        }
    }
    return transportNotOpened;
}

} // namespace

TransportOpenResult TransportOpen(const CommandLine& line, Transport& transport)
{
    transport = Transport{};
    return notOpened(line.adapterType);
}

void TransportClose(Transport& transport) { transport = Transport{}; }
