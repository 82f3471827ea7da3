#include "shell/manager_open.h"

#include <string_view>
#include <vector>

#include "emulator/demo_bus.h"
#include "emulator/drive_catalog.h"
#include "platform/aspi/busfile/bus_file.h"
#include "platform/aspi/sg/sysfs_scan.h"
#include "shell/bus_open.h"

namespace {

// The names a bus file may give an emulated drive family by.
std::vector<std::string_view> familyNames()
{
    std::vector<std::string_view> names;
    for (const EmulatedFamily& family : EmulatedFamilies()) {
        names.push_back(family.name);
    }
    return names;
}

std::unique_ptr<ScsiManager> openBusFile(const std::string& fileName, std::string& message)
{
    BusDescription bus;
    std::vector<std::string_view> families = familyNames();
    if (!ReadBusFile(fileName, families, bus, message)) {
        return nullptr;
    }
    return BusOpenDescription(fileName, bus, message);
}

} // namespace

std::unique_ptr<ScsiManager> ManagerOpen(const CommandLine& line, std::string& message)
{
    message.clear();
    if (line.demo) {
        std::unique_ptr<BusManager> bus = BuildDemoBus();
        bus->setTargetCount(line.targetCount);   // narrow without /WIDE
        return bus;
    }
    if (!line.busFile.empty()) {
        return openBusFile(line.busFile, message);
    }
    return BusOpenSysfs(kSysfsRoot, message);
}
