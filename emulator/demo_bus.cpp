#include "emulator/demo_bus.h"

#include "emulator/drive_catalog.h"

namespace {

constexpr char kDemoVendor[] = "ZEPHEMU";

constexpr DemoDrive kDemoDrives[] = {
    {0, "SD-1000 DEMO", "1.04", "ZD100001", 2097152, true},     // 1 GiB
    {1, "SD-4000 DEMO", "2.10", "ZD400002", 8388608, true},     // 4 GiB
    {3, "SD-2000 DEMO", "1.21", "ZD200003", 4194304, false},    // 2 GiB, waits for Start Unit
    {5, "SD-9000 DEMO", "3.02", "ZD900005", 15625000, true},    // 8 GB: its block count still fits a block descriptor
};

} // namespace

std::span<const DemoDrive> DemoDrives()
{
    return kDemoDrives;
}

DiskConfig DemoDriveConfig(const DemoDrive& drive)
{
    DiskConfig config;
    config.vendor = kDemoVendor;
    config.product = drive.product;
    config.revision = drive.revision;
    config.serial = drive.serial;
    config.blockCount = drive.blockCount;
    config.startsReady = drive.startsReady;
    return config;
}

std::unique_ptr<BusManager> BuildDemoBus()
{
    auto bus = std::make_unique<BusManager>();
    uint8_t adapter = bus->addAdapter(kDefaultHostId);
    for (const DemoDrive& drive : kDemoDrives)
        bus->attach(adapter, drive.target, MakeEmulatedDisk(DemoDriveConfig(drive)));
    // One drive of each family at the IDs left free, from the lowest.
    uint8_t target = 0;
    for (const EmulatedFamily& family : EmulatedFamilies()) {
        while (target < kBusTargets && (target == kDefaultHostId || bus->device(adapter, target)))
            ++target;
        if (target == kBusTargets)
            break;
        bus->attach(adapter, target, std::make_unique<EmulatedDevice>(family.make(family.config())));
    }
    return bus;
}
