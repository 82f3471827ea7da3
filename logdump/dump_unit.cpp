#include "logdump/dump_unit.h"

#include <array>

#include "scsi/builders.h"

namespace {

constexpr uint8_t kSenseLength = 32;

} // namespace

uint16_t DumpUnitStart(DumpDrive& drive)
{
    std::array<uint8_t, kSenseLength> sense{};
    for (int i = 0; i < 2; ++i)
        static_cast<void>(ScsiRequestSense(drive.status, drive.adapter, drive.entry.targetId, kSenseLength, sense));
    return ScsiStartStopUnit(drive.status, drive.adapter, drive.entry.targetId, 0, 1);
}
