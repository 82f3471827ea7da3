// Identification, capacity, mode, log and defect data.

#include <array>

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/cdb_fields.h"
#include "platform/scsi_opcodes.h"
#include "scsi/vendor_constants.h"

namespace {

using Cdb6 = std::array<uint8_t, 6>;
using Cdb10 = std::array<uint8_t, 10>;
using Cdb12 = std::array<uint8_t, 12>;

constexpr uint32_t kCapacityLength = 8;
constexpr uint8_t kModeSelectPageFormat = 0x10;
constexpr uint8_t kDefectGlist = 0x08;
constexpr uint8_t kDefectPlist = 0x10;
constexpr uint8_t kDefectFormatBytesFromIndex = 4;
constexpr uint8_t kDefectFormatPhysicalSector = 5;

uint8_t pageControlField(uint8_t pageControl) { return static_cast<uint8_t>(pageControl * 64); }

uint8_t defectListBits(uint16_t glist, uint16_t plist, bool bytesFromIndex)
{
    return static_cast<uint8_t>((glist != 0 ? kDefectGlist : 0) + (plist != 0 ? kDefectPlist : 0) +
                                (bytesFromIndex ? kDefectFormatBytesFromIndex : kDefectFormatPhysicalSector));
}

} // namespace

uint16_t ScsiInquiry(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t evpd, uint8_t pageCode,
                     uint8_t allocationLength, std::span<uint8_t> buffer)
{
    const Cdb6 cdb{opInquiry, evpd, pageCode, 0, allocationLength};
    return BuilderSend(status, adapter, target, cdb, directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiReadCapacity(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pmi, uint32_t lba,
                          std::span<uint8_t> buffer)
{
    Cdb10 cdb{opReadCapacity};
    PutBig32(cdb, 2, pmi != 0 ? lba : 0);
    cdb[8] = pmi;
    return BuilderSend(status, adapter, target, cdb, directionIn, kCapacityLength, buffer);
}

uint16_t ScsiModeSelect6(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t savePages,
                         uint8_t listLength, std::span<uint8_t> buffer)
{
    const Cdb6 cdb{opModeSelect6, static_cast<uint8_t>(kModeSelectPageFormat + savePages), 0, 0, listLength};
    return BuilderSend(status, adapter, target, cdb, directionOut, listLength, buffer);
}

uint16_t ScsiModeSense6(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                        uint8_t pageCode, uint8_t allocationLength, std::span<uint8_t> buffer)
{
    const Cdb6 cdb{opModeSense6, 0, static_cast<uint8_t>(pageControlField(pageControl) + pageCode), 0,
                   allocationLength};
    return BuilderSend(status, adapter, target, cdb, directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiLogSelect(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl, uint8_t pcr,
                       uint8_t saveParameters, uint16_t listLength, std::span<uint8_t> buffer)
{
    Cdb10 cdb{opLogSelect, static_cast<uint8_t>((pcr * 2) | saveParameters), pageControlField(pageControl)};
    PutBig16(cdb, 7, listLength);
    return BuilderSend(status, adapter, target, cdb, directionOut, listLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiLogSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                      uint8_t pageCode, uint16_t parameterPointer, uint16_t allocationLength,
                      std::span<uint8_t> buffer, uint8_t vendor)
{
    Cdb10 cdb{opLogSense, 0, static_cast<uint8_t>(pageControlField(pageControl) | pageCode)};
    if (vendor != 0) {
        PutBig16(cdb, 3, kVendorLogQualifier);
    }
    PutBig16(cdb, 5, parameterPointer);
    PutBig16(cdb, 7, allocationLength);
    return BuilderSend(status, adapter, target, cdb, directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiReadDefectData10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t allocationLength,
                              uint16_t glist, uint16_t plist, uint16_t format, std::span<uint8_t> buffer)
{
    Cdb10 cdb{opReadDefectData10, 0, defectListBits(glist, plist, format == kDefectFormatBytesFromIndex)};
    PutBig16(cdb, 7, allocationLength);
    return BuilderSend(status, adapter, target, cdb, directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiReadDefectData12(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t allocationLength,
                              uint16_t glist, uint16_t plist, uint16_t bytesFromIndex, std::span<uint8_t> buffer)
{
    Cdb12 cdb{opReadDefectData12, defectListBits(glist, plist, bytesFromIndex != 0)};
    PutBig32(cdb, 6, allocationLength);
    return BuilderSend(status, adapter, target, cdb, directionIn, allocationLength, buffer, resultUnderrunAccepted);
}
