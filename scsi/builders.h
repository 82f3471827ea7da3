#pragma once

// The command builders: one function per SCSI command. Each takes the
// caller's status record, the adapter handle and the target ID, then the
// command's own parameters, and answers rcOk, rcCommandError (the record
// says why) or rcFailed (the transport failed, or the buffer is shorter
// than the transfer; nothing was sent then). Transfer lengths are computed
// in full width. Flags count as set when non-zero. Where a builder accepts
// an underrun (a drive that sends less than the allocation length, host
// status 12h), the status record's transferred count says how much came.

#include <cstdint>
#include <span>

#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "scsi/target_table.h"

// Unit and maintenance commands.
[[nodiscard]] uint16_t ScsiTestUnitReady(ScsiStatus& status, AdapterHandle* adapter, uint8_t target);
[[nodiscard]] uint16_t ScsiRezeroUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target);
[[nodiscard]] uint16_t ScsiRequestSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t allocationLength,
                          std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiFormatUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t immediate,
                        uint16_t completeList, uint8_t headerOptions);
[[nodiscard]] uint16_t ScsiReassignBlocks(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba);
[[nodiscard]] uint16_t ScsiStartStopUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                           uint8_t start);
// Underrun accepted.
[[nodiscard]] uint16_t ScsiReceiveDiagnostic(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t allocationLength,
                               std::span<uint8_t> buffer);
// Self-test 1 sends no data; any other value sends 14 bytes of the buffer.
[[nodiscard]] uint16_t ScsiSendDiagnostic(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t selfTest,
                            std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiSeek10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba);
[[nodiscard]] uint16_t ScsiChangeDefinition(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t selector);
[[nodiscard]] uint16_t ScsiReserve10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target);
[[nodiscard]] uint16_t ScsiRelease10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target);

// Identification, capacity, mode, log and defect data.
[[nodiscard]] uint16_t ScsiInquiry(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t evpd, uint8_t pageCode,
                     uint8_t allocationLength, std::span<uint8_t> buffer);
// With PMI 0 the LBA sent is 0, whatever lba says.
[[nodiscard]] uint16_t ScsiReadCapacity(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pmi, uint32_t lba,
                          std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiModeSelect6(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t savePages,
                         uint8_t listLength, std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiModeSense6(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                        uint8_t pageCode, uint8_t allocationLength, std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiLogSelect(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl, uint8_t pcr,
                       uint8_t saveParameters, uint16_t listLength, std::span<uint8_t> buffer);
// With the vendor flag set, CDB bytes 3 and 4 carry kVendorLogQualifier.
[[nodiscard]] uint16_t ScsiLogSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                      uint8_t pageCode, uint16_t parameterPointer, uint16_t allocationLength,
                      std::span<uint8_t> buffer, uint8_t vendor);
// Defect list format 4 (bytes from index) when format is 4, 5 (physical sector)
// otherwise. Both Read Defect Data builders accept an underrun.
[[nodiscard]] uint16_t ScsiReadDefectData10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t allocationLength,
                              uint16_t glist, uint16_t plist, uint16_t format, std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiReadDefectData12(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t allocationLength,
                              uint16_t glist, uint16_t plist, uint16_t bytesFromIndex, std::span<uint8_t> buffer);

// Medium access.
[[nodiscard]] uint16_t ScsiRead10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba, uint16_t blockCount,
                    std::span<uint8_t> buffer, uint16_t blockLength);
[[nodiscard]] uint16_t ScsiWrite10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t fua, uint16_t dpo,
                     uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer, uint16_t blockLength);
[[nodiscard]] uint16_t ScsiWriteAndVerify(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteCheck,
                            uint16_t dpo, uint32_t lba, uint16_t blockCount, std::span<uint8_t> buffer,
                            uint16_t blockLength);
[[nodiscard]] uint16_t ScsiVerify10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t blockCount, uint32_t lba);
[[nodiscard]] uint16_t ScsiPreFetch(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                      uint16_t blockCount, uint32_t lba);
[[nodiscard]] uint16_t ScsiSynchronizeCache(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                              uint16_t blockCount, uint32_t lba);
[[nodiscard]] uint16_t ScsiReadLong(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteLength, uint32_t lba,
                      std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiWriteLong(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t byteLength, uint32_t lba,
                       std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiWriteSame(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t blockCount, uint32_t lba,
                       std::span<uint8_t> buffer, uint16_t byteLength);

// Drive buffer, memory and log.
// Offset and length travel in 24-bit CDB fields: their highest byte is not sent.
[[nodiscard]] uint16_t ScsiWriteBuffer(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t mode,
                         uint16_t bufferId, uint32_t offset, uint32_t length, std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiReadBuffer(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t mode,
                        uint16_t bufferId, uint32_t offset, uint32_t allocationLength, std::span<uint8_t> buffer);
[[nodiscard]] uint16_t ScsiReadRamWord(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t address,
                         std::span<uint8_t> buffer);
// Reads recordCount records of the entry's record size (its drive-log
// layout's block size) from the entry's target.
[[nodiscard]] uint16_t ScsiReadDriveLog(ScsiStatus& status, AdapterHandle* adapter, const TargetEntry& entry, uint32_t selector,
                          uint16_t recordCount, std::span<uint8_t> buffer);
