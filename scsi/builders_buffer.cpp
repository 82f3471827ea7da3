// Drive buffer, drive memory and the drive log.

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/cdbs.h"

namespace {

constexpr uint32_t kRamWordLength = 2;

} // namespace

uint16_t ScsiWriteBuffer(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t mode,
                         uint16_t bufferId, uint32_t offset, uint32_t length, std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target,
                       CdbWriteBuffer({.mode = mode, .bufferId = bufferId, .offset = offset, .length = length}),
                       directionOut, length, buffer);
}

uint16_t ScsiReadBuffer(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t mode,
                        uint16_t bufferId, uint32_t offset, uint32_t allocationLength, std::span<uint8_t> buffer)
{
    return BuilderSend(
        status, adapter, target,
        CdbReadBuffer({.mode = mode, .bufferId = bufferId, .offset = offset, .length = allocationLength}),
        directionIn, allocationLength, buffer);
}

uint16_t ScsiReadRamWord(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t address,
                         std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target, CdbReadRamWord({.address = address}), directionIn, kRamWordLength,
                       buffer);
}

uint16_t ScsiReadDriveLog(ScsiStatus& status, AdapterHandle* adapter, const TargetEntry& entry, uint32_t selector,
                          uint16_t recordCount, std::span<uint8_t> buffer)
{
    const uint32_t length = static_cast<uint32_t>(recordCount) * entry.layout.blockSize;
    return BuilderSend(status, adapter, entry.targetId,
                       CdbReadDriveLog({.selector = selector, .recordCount = recordCount}), directionIn, length,
                       buffer);
}
