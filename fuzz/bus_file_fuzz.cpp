// Any bytes as a bus description file: no crash, and a file that parses
// holds only what the format allows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/aspi/busfile/bus_file.h"

namespace {

constexpr std::array<std::string_view, 2> kFamilies = {"Kestrel", "Osprey Ultra SCSI"};

bool allowed(const BusDescription& bus)
{
    for (const BusAdapter& adapter : bus.adapters) {
        if (adapter.number < 0 || adapter.number >= kBusAdapterLimit || adapter.hostId < 0 ||
            adapter.hostId >= static_cast<int>(kBusTargets)) {
            return false;
        }
        for (const BusTarget& target : adapter.targets) {
            bool emulated = target.kind == busEmulatedDisk || target.kind == busEmulatedFamily;
            if (target.id == adapter.hostId || target.id < 0 || target.id >= static_cast<int>(kBusTargets) ||
                target.capacity > kBusCapacityLimit || (target.blockLength != 0 && target.blockLength < kBusBlockLengthMin) ||
                (!emulated && target.location.empty()) || (!emulated && !target.faults.empty())) {
                return false;
            }
            for (const BusFault& fault : target.faults) {
                if (fault.senseKey > 15 || (fault.firstLba && *fault.firstLba > fault.lastLba) ||
                    (fault.kind == busFaultDropOut && (fault.milliseconds == 0 || fault.milliseconds > kBusDropOutLimit))) {
                    return false;
                }
            }
        }
    }
    return !bus.adapters.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    BusDescription bus;
    std::string message;
    if (ParseBusDescription("fuzz.bus", text, kFamilies, bus, message)) {
        if (!allowed(bus)) {
            __builtin_trap();
        }
    } else if (message.empty()) {
        __builtin_trap();
    }
    return 0;
}
