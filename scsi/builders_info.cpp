// Identification, capacity, mode, log and defect data.

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/builders_start.h"
#include "scsi/cdbs.h"

namespace {

constexpr uint32_t kCapacityLength = 8;

} // namespace

uint16_t ScsiInquiry(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t evpd, uint8_t pageCode,
                     uint8_t allocationLength, std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target,
                       CdbInquiry({.evpd = evpd, .pageCode = pageCode, .allocationLength = allocationLength}),
                       directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiReadCapacity(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pmi, uint32_t lba,
                          std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target, CdbReadCapacity({.pmi = pmi, .lba = lba}), directionIn,
                       kCapacityLength, buffer);
}

uint16_t ScsiReadCapacityStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                               uint8_t pmi, uint32_t lba, std::span<uint8_t> buffer)
{
    return BuilderStart(command, status, adapter, target, CdbReadCapacity({.pmi = pmi, .lba = lba}), directionIn,
                        kCapacityLength, buffer);
}

uint16_t ScsiModeSelect6(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t savePages,
                         uint8_t listLength, std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target, CdbModeSelect6({.savePages = savePages, .listLength = listLength}),
                       directionOut, listLength, buffer);
}

uint16_t ScsiModeSense6(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                        uint8_t pageCode, uint8_t allocationLength, std::span<uint8_t> buffer)
{
    return BuilderSend(
        status, adapter, target,
        CdbModeSense6({.pageControl = pageControl, .pageCode = pageCode, .allocationLength = allocationLength}),
        directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiLogSelect(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl, uint8_t pcr,
                       uint8_t saveParameters, uint16_t listLength, std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target,
                       CdbLogSelect({.pageControl = pageControl,
                                     .pcr = pcr,
                                     .saveParameters = saveParameters,
                                     .listLength = listLength}),
                       directionOut, listLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiLogSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                      uint8_t pageCode, uint16_t parameterPointer, uint16_t allocationLength,
                      std::span<uint8_t> buffer, uint8_t vendor)
{
    return BuilderSend(status, adapter, target,
                       CdbLogSense({.pageControl = pageControl,
                                    .pageCode = pageCode,
                                    .parameterPointer = parameterPointer,
                                    .allocationLength = allocationLength,
                                    .vendor = vendor}),
                       directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiReadDefectData10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t allocationLength,
                              uint16_t glist, uint16_t plist, uint16_t format, std::span<uint8_t> buffer)
{
    return BuilderSend(
        status, adapter, target,
        CdbReadDefectData10({.allocationLength = allocationLength, .glist = glist, .plist = plist, .format = format}),
        directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiReadDefectData12(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t allocationLength,
                              uint16_t glist, uint16_t plist, uint16_t bytesFromIndex, std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target,
                       CdbReadDefectData12({.allocationLength = allocationLength,
                                            .glist = glist,
                                            .plist = plist,
                                            .bytesFromIndex = bytesFromIndex}),
                       directionIn, allocationLength, buffer, resultUnderrunAccepted);
}
