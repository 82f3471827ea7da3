#pragma once

// Opening the transport the command line chose. shell/ alone knows the back
// ends; the rest of the program sees the adapter handle.

#include <cstdint>
#include <memory>

#include "platform/aspi/manager.h"
#include "platform/port_io.h"
#include "scsi/adapter.h"
#include "scsi/quillet_controller.h"
#include "scsi/stand_alone.h"
#include "scsi/vesko_adapter.h"
#include "shell/command_line.h"

enum TransportOpenResult : uint8_t {
    transportOpened,
    transportNotOpened,    // its message is printed; the usage text follows
    transportFatal,        // its message is printed; the program ends with exitAdapterFatal
};

// A port set installed while it is held; the system set is back after.
class InstalledPorts {
public:
    InstalledPorts() = default;
    explicit InstalledPorts(std::unique_ptr<PortIo> ports) : ports_(std::move(ports)) { PortIoInstall(ports_.get()); }
    InstalledPorts(InstalledPorts&&) noexcept = default;
    InstalledPorts& operator=(InstalledPorts&& other) noexcept
    {
        if (this != &other) {
            reset();
            ports_ = std::move(other.ports_);
        }
        return *this;
    }
    ~InstalledPorts() { reset(); }

private:
    void reset()
    {
        if (ports_) {
            PortIoInstall(nullptr);
            ports_.reset();
        }
    }
    std::unique_ptr<PortIo> ports_;
};

// The open transport and what keeps it alive for the run.
struct Transport {
    AdapterHandle handle;
    std::unique_ptr<ScsiManager> manager;
    std::unique_ptr<StandAloneHandle> standAlone;
    InstalledPorts boards;   // the simulated boards of a bus file, for the Vesko and Quillet types
    std::unique_ptr<VeskoAdapterRecord> vesko;
    std::unique_ptr<QuilletRecord> quillet;
};

// For the ASPI types the host-adapter port probe runs first when the
// command line chose no bus (it may turn adapter type 0 into 1). The
// Vesko and Quillet types search the port seam: the system ports, or the
// boards of the bus file installed there.
TransportOpenResult TransportOpen(const CommandLine& line, Transport& transport);
// Closes the stand-alone file; the rest needs no closing.
void TransportClose(Transport& transport);
