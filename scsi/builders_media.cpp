// Medium access: transfers of blocks, verification, cache control.

#include <array>

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/cdb_fields.h"
#include "platform/scsi_opcodes.h"

namespace {

using Cdb10 = std::array<uint8_t, 10>;

constexpr uint8_t kDisablePageOut = 0x10;   // DPO

// The common layout: LBA in bytes 2 to 5, a 16-bit count in bytes 7 and 8.
Cdb10 blockCdb(uint8_t opcode, uint8_t byte1, uint32_t lba, uint16_t count)
{
    Cdb10 cdb{opcode, byte1};
    PutBig32(cdb, 2, lba);
    PutBig16(cdb, 7, count);
    return cdb;
}

uint32_t blockBytes(uint16_t blockCount, uint16_t blockLength)
{
    return static_cast<uint32_t>(blockCount) * blockLength;
}

uint8_t withDpo(unsigned bits, uint16_t dpo)
{
    return static_cast<uint8_t>(bits | (dpo != 0 ? kDisablePageOut : 0));
}

} // namespace

uint16_t ScsiRead10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba, uint16_t blockCount,
                    std::span<uint8_t> buffer, uint16_t blockLength)
{
    const Cdb10 cdb = blockCdb(opRead10, 0, lba, blockCount);
    return BuilderSend(status, adapter, target, cdb, directionIn, blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiWrite10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t fua, uint16_t dpo,
                     uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer, uint16_t blockLength)
{
    const Cdb10 cdb = blockCdb(opWrite10, withDpo(fua * 8u, dpo), lba, blockCount);
    return BuilderSend(status, adapter, target, cdb, directionOut, blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiWriteAndVerify(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteCheck,
                            uint16_t dpo, uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer,
                            uint16_t blockLength)
{
    const Cdb10 cdb = blockCdb(opWriteAndVerify, withDpo(byteCheck * 2u, dpo), lba, blockCount);
    return BuilderSend(status, adapter, target, cdb, directionOut, blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiVerify10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t blockCount, uint32_t lba)
{
    const Cdb10 cdb = blockCdb(opVerify10, 0, lba, blockCount);
    return BuilderSend(status, adapter, target, cdb, directionNone, blockCount, {}, resultConditionMetAccepted);
}

uint16_t ScsiPreFetch(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                      uint16_t blockCount, uint32_t lba)
{
    const Cdb10 cdb = blockCdb(opPreFetch, static_cast<uint8_t>(immediate * 2), lba, blockCount);
    return BuilderSend(status, adapter, target, cdb, directionNone, blockCount, {}, resultConditionMetAccepted);
}

uint16_t ScsiSynchronizeCache(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                              uint16_t blockCount, uint32_t lba)
{
    const Cdb10 cdb = blockCdb(opSynchronizeCache, static_cast<uint8_t>(immediate * 2), lba, blockCount);
    return BuilderSend(status, adapter, target, cdb, directionNone, blockCount, {}, resultConditionMetAccepted);
}

uint16_t ScsiReadLong(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteLength, uint32_t lba,
                      std::span<uint8_t> buffer)
{
    const Cdb10 cdb = blockCdb(opReadLong, 0, lba, byteLength);
    return BuilderSend(status, adapter, target, cdb, directionIn, byteLength, buffer, resultConditionMetAccepted);
}

uint16_t ScsiWriteLong(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteLength, uint32_t lba,
                       std::span<uint8_t> buffer)
{
    const Cdb10 cdb = blockCdb(opWriteLong, 0, lba, byteLength);
    return BuilderSend(status, adapter, target, cdb, directionOut, byteLength, buffer, resultConditionMetAccepted);
}

uint16_t ScsiWriteSame(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t blockCount, uint32_t lba,
                       std::span<uint8_t> buffer, uint16_t byteLength)
{
    const Cdb10 cdb = blockCdb(opWriteSame, 0, lba, blockCount);
    return BuilderSend(status, adapter, target, cdb, directionOut, byteLength, buffer, resultConditionMetAccepted);
}
