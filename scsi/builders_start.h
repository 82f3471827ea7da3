#pragma once

// The start form of the builders the exerciser keeps in flight on several
// targets at once: each sends its command and answers rcPending, or its
// answer when the transport answered at once; ScsiCommandComplete then
// gives the answer the blocking builder of scsi/builders.h would have
// given. The command, the record and the buffer stay in place until then.
// A start form and its blocking builder send the same CDB (scsi/cdbs.h);
// the blocking one goes through BuilderSend, which is BuilderStart and a wait.

#include <cstdint>
#include <span>

#include "scsi/adapter.h"
#include "scsi/builder_send.h"
#include "scsi/scsi_status.h"

uint16_t ScsiTestUnitReadyStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target);
uint16_t ScsiStartStopUnitStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                                uint8_t immediate, uint8_t start);
uint16_t ScsiReadCapacityStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                               uint8_t pmi, uint32_t lba, std::span<uint8_t> buffer);
uint16_t ScsiRead10Start(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                         uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer, uint16_t blockLength);
uint16_t ScsiWrite10Start(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                          uint16_t fua, uint16_t dpo, uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer,
                          uint16_t blockLength);

// rcPending while the command is in flight, then its answer. It does not poll.
inline uint16_t ScsiCommandComplete(ScsiCommand& command, ScsiStatus& status)
{
    return BuilderComplete(command, status);
}
// One turn of the transport for every command in flight.
inline void ScsiCommandsPoll(AdapterHandle* adapter) { ScsiExecutePoll(adapter); }
