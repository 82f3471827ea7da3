#include "shell/manager_open.h"

#include "emulator/demo_bus.h"
#include "platform/aspi/busfile/bus_file.h"
#include "platform/aspi/sg/sysfs_scan.h"
#include "shell/bus_open.h"

namespace {

std::unique_ptr<ScsiManager> openBusFile(const std::string& fileName, std::string& message)
{
    BusDescription bus;
    if (!BusFileRead(fileName, bus, message)) {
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
