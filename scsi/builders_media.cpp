// Medium access: transfers of blocks, verification, cache control.

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/builders_start.h"
#include "scsi/cdbs.h"

namespace {

uint32_t blockBytes(uint16_t blockCount, uint16_t blockLength)
{
    return static_cast<uint32_t>(blockCount) * blockLength;
}

} // namespace

uint16_t ScsiRead10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba, uint16_t blockCount,
                    std::span<uint8_t> buffer, uint16_t blockLength)
{
    return BuilderSend(status, adapter, target, CdbRead10({.lba = lba, .blockCount = blockCount}), directionIn,
                       blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiWrite10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t fua, uint16_t dpo,
                     uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer, uint16_t blockLength)
{
    return BuilderSend(status, adapter, target,
                       CdbWrite10({.fua = fua, .dpo = dpo, .lba = lba, .blockCount = blockCount}), directionOut,
                       blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiRead10Start(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                         uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer, uint16_t blockLength)
{
    return BuilderStart(command, status, adapter, target, CdbRead10({.lba = lba, .blockCount = blockCount}),
                        directionIn, blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiWrite10Start(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                          uint16_t fua, uint16_t dpo, uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer,
                          uint16_t blockLength)
{
    return BuilderStart(command, status, adapter, target,
                        CdbWrite10({.fua = fua, .dpo = dpo, .lba = lba, .blockCount = blockCount}), directionOut,
                        blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiWriteAndVerify(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteCheck,
                            uint16_t dpo, uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer,
                            uint16_t blockLength)
{
    return BuilderSend(status, adapter, target,
                       CdbWriteAndVerify({.byteCheck = byteCheck, .dpo = dpo, .lba = lba, .blockCount = blockCount}),
                       directionOut, blockBytes(blockCount, blockLength), buffer);
}

uint16_t ScsiVerify10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t blockCount, uint32_t lba)
{
    return BuilderSend(status, adapter, target, CdbVerify10({.lba = lba, .blockCount = blockCount}), directionNone,
                       blockCount, {}, resultConditionMetAccepted);
}

uint16_t ScsiPreFetch(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                      uint16_t blockCount, uint32_t lba)
{
    return BuilderSend(status, adapter, target,
                       CdbPreFetch({.immediate = immediate, .blockCount = blockCount, .lba = lba}), directionNone,
                       blockCount, {}, resultConditionMetAccepted);
}

uint16_t ScsiSynchronizeCache(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                              uint16_t blockCount, uint32_t lba)
{
    return BuilderSend(status, adapter, target,
                       CdbSynchronizeCache({.immediate = immediate, .blockCount = blockCount, .lba = lba}),
                       directionNone, blockCount, {}, resultConditionMetAccepted);
}

uint16_t ScsiReadLong(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteLength, uint32_t lba,
                      std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target, CdbReadLong({.byteLength = byteLength, .lba = lba}), directionIn,
                       byteLength, buffer, resultConditionMetAccepted);
}

uint16_t ScsiWriteLong(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteLength, uint32_t lba,
                       std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target, CdbWriteLong({.byteLength = byteLength, .lba = lba}), directionOut,
                       byteLength, buffer, resultConditionMetAccepted);
}

uint16_t ScsiWriteSame(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t blockCount, uint32_t lba,
                       std::span<uint8_t> buffer, uint16_t byteLength)
{
    return BuilderSend(status, adapter, target, CdbWriteSame({.lba = lba, .blockCount = blockCount}), directionOut,
                       byteLength, buffer, resultConditionMetAccepted);
}
