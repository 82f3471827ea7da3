// Drive buffer, drive memory and the drive log.

#include <array>

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/cdb_fields.h"
#include "platform/scsi_opcodes.h"

namespace {

using Cdb6 = std::array<uint8_t, 6>;
using Cdb10 = std::array<uint8_t, 10>;

constexpr uint8_t kBufferModeMask = 0x0F;
constexpr uint32_t kRamWordLength = 2;
constexpr uint8_t kDriveLogRead = 0x02;

Cdb10 bufferCdb(uint8_t opcode, uint16_t mode, uint16_t bufferId, uint32_t offset, uint32_t length)
{
    Cdb10 cdb{opcode, static_cast<uint8_t>(mode & kBufferModeMask), static_cast<uint8_t>(bufferId)};
    PutBig24(cdb, 3, offset);
    PutBig24(cdb, 6, length);
    return cdb;
}

} // namespace

uint16_t ScsiWriteBuffer(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t mode,
                         uint16_t bufferId, uint32_t offset, uint32_t length, std::span<uint8_t> buffer)
{
    const Cdb10 cdb = bufferCdb(opWriteBuffer, mode, bufferId, offset, length);
    return BuilderSend(status, adapter, target, cdb, directionOut, length, buffer);
}

uint16_t ScsiReadBuffer(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t mode,
                        uint16_t bufferId, uint32_t offset, uint32_t allocationLength, std::span<uint8_t> buffer)
{
    const Cdb10 cdb = bufferCdb(opReadBuffer, mode, bufferId, offset, allocationLength);
    return BuilderSend(status, adapter, target, cdb, directionIn, allocationLength, buffer);
}

uint16_t ScsiReadRamWord(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t address,
                         std::span<uint8_t> buffer)
{
    Cdb6 cdb{opReadRamWord};
    PutBig16(cdb, 2, address);
    return BuilderSend(status, adapter, target, cdb, directionIn, kRamWordLength, buffer);
}

uint16_t ScsiReadDriveLog(ScsiStatus& status, AdapterHandle* adapter, const TargetEntry& entry, uint32_t selector,
                          uint16_t recordCount, std::span<uint8_t> buffer)
{
    Cdb10 cdb{opReadDriveLog, kDriveLogRead};
    PutBig32(cdb, 2, selector);
    PutBig16(cdb, 7, recordCount);
    const uint32_t length = static_cast<uint32_t>(recordCount) * entry.layout.blockSize;
    return BuilderSend(status, adapter, entry.targetId, cdb, directionIn, length, buffer);
}
