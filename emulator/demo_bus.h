#pragma once

// The built-in bus of /DEMO: one host adapter (host ID 7) with standard
// emulated disks at IDs 0, 1, 3 and 5, and one drive of each family of the
// drive catalog at the IDs left free (2, 4, 6, 8, ...).

#include <cstdint>
#include <memory>
#include <span>

#include "emulator/disk_config.h"
#include "platform/aspi/bus_manager.h"

struct DemoDrive {
    uint8_t target;
    const char* product;
    const char* revision;
    const char* serial;
    uint32_t blockCount;
    bool startsReady;
};

// The drives of the demo bus, one per ID.
std::span<const DemoDrive> DemoDrives();
// The configuration of one demo drive.
DiskConfig DemoDriveConfig(const DemoDrive& drive);
// A bus manager with the demo adapter and its drives.
std::unique_ptr<BusManager> BuildDemoBus();
