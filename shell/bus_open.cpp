#include "shell/bus_open.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#ifdef ZEPH_HAVE_ISCSI
#include "platform/aspi/iscsi/iscsi_device.h"
#endif

#include "emulator/drive_catalog.h"
#include "emulator/fault_script.h"
#include "platform/aspi/sg/sg_device.h"
#include "platform/aspi/sg/sysfs_scan.h"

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

FaultKind playedKind(BusFaultKind kind)
{
    switch (kind) {
    case busFaultCheck: return faultCheckCondition;
    case busFaultBusy: return faultBusy;
    case busFaultDropOut: return faultDropOut;
    case busFaultShort: return faultShortTransfer;
    case busFaultCorrupt: return faultCorruptRead;
    case busFaultLostWrite: return faultLostWrite;
    case busFaultHang: return faultNoCompletion;
    }
    return faultCheckCondition;
}

FaultRule ruleOf(const BusFault& fault)
{
    FaultRule rule;
    rule.kind = playedKind(fault.kind);
    rule.opcode = fault.opcode;
    rule.firstLba = fault.firstLba;
    rule.lastLba = fault.lastLba;
    rule.nth = fault.command;
    rule.times = fault.times;
    rule.sense = SenseCondition{fault.senseKey, fault.asc, fault.ascq, 0};
    rule.dropMilliseconds = fault.milliseconds;
    rule.shortBytes = fault.bytes;
    return rule;
}

std::unique_ptr<ScsiDevice> openTarget(const BusTarget& target, std::string& message)
{
    switch (target.kind) {
    case busIscsi:
#ifdef ZEPH_HAVE_ISCSI
        return OpenIscsiDevice(target.location, message);
#else
        message = "this build has no iSCSI back end";
        return nullptr;
#endif
    case busSg:
        return OpenSgDevice(LinuxSgSystem(), target.location, SysfsBlockDeviceOf(kSysfsRoot, target.location),
                            message);
    case busEmulatedDisk:
    case busEmulatedFamily:
        break;
    }
    std::unique_ptr<EmulatedDevice> drive = MakeEmulatedDrive(target.family, target.capacity, target.blockLength, message);
    if (drive != nullptr) {
        for (const BusFault& fault : target.faults) {
            drive->faults().add(ruleOf(fault));
        }
    }
    return drive;
}

} // namespace

bool BusFileRead(const std::string& fileName, BusDescription& bus, std::string& message)
{
    std::vector<std::string_view> families = familyNames();
    return ReadBusFile(fileName, families, bus, message);
}

std::unique_ptr<ScsiDevice> BusTargetOpen(const std::string& fileName, const BusTarget& target, std::string& message)
{
    std::string why;
    std::unique_ptr<ScsiDevice> device = openTarget(target, why);
    if (device == nullptr) {
        message = "Bus file \"" + fileName + "\", line " + std::to_string(target.line) + ": " + why + ".";
    }
    return device;
}

std::unique_ptr<BusManager> BusOpenDescription(const std::string& fileName, const BusDescription& bus,
                                               std::string& message)
{
    auto manager = std::make_unique<BusManager>();
    int adapters = 0;
    std::vector<BusAdapter> plain;
    std::copy_if(bus.adapters.begin(), bus.adapters.end(), std::back_inserter(plain),
                 [](const BusAdapter& adapter) { return adapter.board == busBoardNone; });
    for (const BusAdapter& adapter : plain) {
        adapters = std::max(adapters, adapter.number + 1);
    }
    // Adapter numbers the file leaves out are adapters without devices.
    for (int number = 0; number < adapters; ++number) {
        auto given = std::find_if(plain.begin(), plain.end(),
                                  [&](const BusAdapter& adapter) { return adapter.number == number; });
        manager->addAdapter(static_cast<uint8_t>(given == plain.end() ? kDefaultHostId : given->hostId));
    }
    for (const BusAdapter& adapter : plain) {
        for (const BusTarget& target : adapter.targets) {
            std::unique_ptr<ScsiDevice> device = BusTargetOpen(fileName, target, message);
            if (device == nullptr) {
                return nullptr;
            }
            manager->attach(static_cast<uint8_t>(adapter.number), static_cast<uint8_t>(target.id), std::move(device));
        }
    }
    return manager;
}

std::unique_ptr<BusManager> BusOpenSysfs(const std::string& sysfsRoot, std::string& message)
{
    std::vector<SysfsDevice> devices = SysfsScan(sysfsRoot);
    auto manager = std::make_unique<BusManager>();
    int attached = 0;
    std::string firstFailure;
    for (const SysfsDevice& found : devices) {
        while (static_cast<int>(manager->adapterCount()) <= found.host) {
            manager->addAdapter();
        }
        std::string why;
        std::unique_ptr<ScsiDevice> device = OpenSgDevice(LinuxSgSystem(), found.sgPath, found.blockPath, why);
        if (device == nullptr) {
            firstFailure = firstFailure.empty() ? why : firstFailure;
            continue;
        }
        if (manager->attach(static_cast<uint8_t>(found.host), static_cast<uint8_t>(found.target), std::move(device))) {
            ++attached;
        }
    }
    if (attached == 0) {
        message = devices.empty() ? "No Linux SCSI generic devices found (/dev/sg*)."
                                  : "No Linux SCSI generic device could be opened (" + firstFailure + ").";
        return nullptr;
    }
    return manager;
}
