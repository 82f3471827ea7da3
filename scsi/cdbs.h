#pragma once

// The CDB of every command the builders send, as a constexpr function of a
// small record of named fields, so that a call names what it passes:
//
//   CdbRead10({.lba = 2048, .blockCount = 8})
//
// Multi-byte fields are big-endian; flags count as set when non-zero.

#include <array>
#include <cstdint>

#include "platform/byte_order.h"
#include "platform/scsi_opcodes.h"
#include "scsi/vendor_constants.h"

using Cdb6 = std::array<uint8_t, 6>;
using Cdb10 = std::array<uint8_t, 10>;
using Cdb12 = std::array<uint8_t, 12>;

namespace cdb {

constexpr uint8_t kFormatData = 0x10;           // FMTDATA: a defect list header follows
constexpr uint8_t kFormatCompleteList = 0x08;   // CMPLST
constexpr uint8_t kDiagnosticPageFormat = 4;    // byte 1 is (self-test OR 4) x 4: PF, and SELFTEST for 1
constexpr uint16_t kDiagnosticSelfTest = 1;
constexpr uint8_t kDiagnosticPageLength = 0x0E;
constexpr uint8_t kDefinitionSave = 0x01;
constexpr uint16_t kDefinitionSelectorFirst = 1;
constexpr uint8_t kDefinitionFirst = 0x01;
constexpr uint8_t kDefinitionOther = 0x03;
constexpr uint8_t kModeSelectPageFormat = 0x10;
constexpr uint8_t kDefectGlist = 0x08;
constexpr uint8_t kDefectPlist = 0x10;
constexpr uint8_t kDefectFormatBytesFromIndex = 4;
constexpr uint8_t kDefectFormatPhysicalSector = 5;
constexpr uint8_t kDisablePageOut = 0x10;   // DPO
constexpr uint8_t kForceUnitAccess = 0x08;  // FUA
constexpr uint8_t kByteCheck = 0x02;        // BYTCHK
constexpr uint8_t kImmediate = 0x02;        // IMMED of Pre-Fetch and Synchronize Cache
constexpr uint8_t kBufferModeMask = 0x0F;
constexpr uint8_t kDriveLogRead = 0x02;

constexpr uint8_t pagecontrol(uint8_t pageControl) { return static_cast<uint8_t>(pageControl * 64); }

constexpr uint8_t defectbits(uint16_t glist, uint16_t plist, bool bytesFromIndex)
{
    return static_cast<uint8_t>((glist != 0 ? kDefectGlist : 0) + (plist != 0 ? kDefectPlist : 0) +
                                (bytesFromIndex ? kDefectFormatBytesFromIndex : kDefectFormatPhysicalSector));
}

// The common layout of the 10-byte block commands: LBA in bytes 2 to 5, a count in bytes 7 and 8.
constexpr Cdb10 block(uint8_t opcode, uint8_t byte1, uint32_t lba, uint16_t count)
{
    Cdb10 bytes{opcode, byte1};
    WriteBe32(&bytes[2], lba);
    WriteBe16(&bytes[7], count);
    return bytes;
}

// A 6-byte CDB with the allocation length in byte 4.
constexpr Cdb6 allocation(uint8_t opcode, uint8_t allocationLength) { return {opcode, 0, 0, 0, allocationLength}; }

// Offset and length in 24-bit fields: their highest byte is not sent.
constexpr Cdb10 buffer(uint8_t opcode, uint16_t mode, uint16_t bufferId, uint32_t offset, uint32_t length)
{
    Cdb10 bytes{opcode, static_cast<uint8_t>(mode & kBufferModeMask), static_cast<uint8_t>(bufferId)};
    WriteBe24(&bytes[3], offset);
    WriteBe24(&bytes[6], length);
    return bytes;
}

} // namespace cdb

// Unit and maintenance commands.
constexpr Cdb6 CdbTestUnitReady() { return {opTestUnitReady}; }
constexpr Cdb6 CdbRezeroUnit() { return {opRezeroUnit}; }

struct AllocationFields {
    uint8_t allocationLength = 0;
};
constexpr Cdb6 CdbRequestSense(AllocationFields f) { return cdb::allocation(opRequestSense, f.allocationLength); }
constexpr Cdb6 CdbReceiveDiagnostic(AllocationFields f)
{
    return cdb::allocation(opReceiveDiagnostic, f.allocationLength);
}

struct FormatUnitFields {
    uint16_t completeList = 0;
};
constexpr Cdb6 CdbFormatUnit(FormatUnitFields f)
{
    return {opFormatUnit, static_cast<uint8_t>(cdb::kFormatData | (f.completeList != 0 ? cdb::kFormatCompleteList : 0))};
}

constexpr Cdb6 CdbReassignBlocks() { return {opReassignBlocks}; }

struct StartStopFields {
    uint8_t immediate = 0;
    uint8_t start = 0;
};
constexpr Cdb6 CdbStartStopUnit(StartStopFields f) { return {opStartStopUnit, f.immediate, 0, 0, f.start}; }

struct SendDiagnosticFields {
    uint16_t selfTest = 0;   // 1: the drive's self-test, no data; otherwise a 14-byte page follows
};
constexpr Cdb6 CdbSendDiagnostic(SendDiagnosticFields f)
{
    return {opSendDiagnostic, static_cast<uint8_t>((f.selfTest | cdb::kDiagnosticPageFormat) * 4), 0, 0,
            f.selfTest == cdb::kDiagnosticSelfTest ? uint8_t{0} : cdb::kDiagnosticPageLength};
}

struct LbaFields {
    uint32_t lba = 0;
};
constexpr Cdb10 CdbSeek10(LbaFields f) { return cdb::block(opSeek10, 0, f.lba, 0); }

struct ChangeDefinitionFields {
    uint16_t selector = 0;
};
constexpr Cdb10 CdbChangeDefinition(ChangeDefinitionFields f)
{
    return {opChangeDefinition, 0, cdb::kDefinitionSave,
            f.selector == cdb::kDefinitionSelectorFirst ? cdb::kDefinitionFirst : cdb::kDefinitionOther};
}

constexpr Cdb10 CdbReserve10() { return {opReserve10}; }
constexpr Cdb10 CdbRelease10() { return {opRelease10}; }

// Identification, capacity, mode, log and defect data.
struct InquiryFields {
    uint8_t evpd = 0;
    uint8_t pageCode = 0;
    uint8_t allocationLength = 0;
};
constexpr Cdb6 CdbInquiry(InquiryFields f) { return {opInquiry, f.evpd, f.pageCode, 0, f.allocationLength}; }

// With PMI 0 the LBA sent is 0, whatever lba says.
struct ReadCapacityFields {
    uint8_t pmi = 0;
    uint32_t lba = 0;
};
constexpr Cdb10 CdbReadCapacity(ReadCapacityFields f)
{
    Cdb10 bytes = cdb::block(opReadCapacity, 0, f.pmi != 0 ? f.lba : 0, 0);
    bytes[8] = f.pmi;
    return bytes;
}

struct ModeSelectFields {
    uint8_t savePages = 0;
    uint8_t listLength = 0;
};
constexpr Cdb6 CdbModeSelect6(ModeSelectFields f)
{
    return {opModeSelect6, static_cast<uint8_t>(cdb::kModeSelectPageFormat + f.savePages), 0, 0, f.listLength};
}

struct ModeSenseFields {
    uint8_t pageControl = 0;
    uint8_t pageCode = 0;
    uint8_t allocationLength = 0;
};
constexpr Cdb6 CdbModeSense6(ModeSenseFields f)
{
    return {opModeSense6, 0, static_cast<uint8_t>(cdb::pagecontrol(f.pageControl) + f.pageCode), 0,
            f.allocationLength};
}

struct LogSelectFields {
    uint8_t pageControl = 0;
    uint8_t pcr = 0;
    uint8_t saveParameters = 0;
    uint16_t listLength = 0;
};
constexpr Cdb10 CdbLogSelect(LogSelectFields f)
{
    Cdb10 bytes{opLogSelect, static_cast<uint8_t>((f.pcr * 2) | f.saveParameters), cdb::pagecontrol(f.pageControl)};
    WriteBe16(&bytes[7], f.listLength);
    return bytes;
}

// With the vendor flag set, bytes 3 and 4 carry kVendorLogQualifier.
struct LogSenseFields {
    uint8_t pageControl = 0;
    uint8_t pageCode = 0;
    uint16_t parameterPointer = 0;
    uint16_t allocationLength = 0;
    uint8_t vendor = 0;
};
constexpr Cdb10 CdbLogSense(LogSenseFields f)
{
    Cdb10 bytes{opLogSense, 0, static_cast<uint8_t>(cdb::pagecontrol(f.pageControl) | f.pageCode)};
    if (f.vendor != 0) {
        WriteBe16(&bytes[3], kVendorLogQualifier);
    }
    WriteBe16(&bytes[5], f.parameterPointer);
    WriteBe16(&bytes[7], f.allocationLength);
    return bytes;
}

// Defect list format 4 (bytes from index) when format is 4, 5 (physical sector) otherwise.
struct ReadDefectData10Fields {
    uint16_t allocationLength = 0;
    uint16_t glist = 0;
    uint16_t plist = 0;
    uint16_t format = 0;
};
constexpr Cdb10 CdbReadDefectData10(ReadDefectData10Fields f)
{
    Cdb10 bytes{opReadDefectData10, 0,
                cdb::defectbits(f.glist, f.plist, f.format == cdb::kDefectFormatBytesFromIndex)};
    WriteBe16(&bytes[7], f.allocationLength);
    return bytes;
}

struct ReadDefectData12Fields {
    uint32_t allocationLength = 0;
    uint16_t glist = 0;
    uint16_t plist = 0;
    uint16_t bytesFromIndex = 0;
};
constexpr Cdb12 CdbReadDefectData12(ReadDefectData12Fields f)
{
    Cdb12 bytes{opReadDefectData12, cdb::defectbits(f.glist, f.plist, f.bytesFromIndex != 0)};
    WriteBe32(&bytes[6], f.allocationLength);
    return bytes;
}

// Medium access.
struct BlockFields {
    uint32_t lba = 0;
    uint16_t blockCount = 0;
};
constexpr Cdb10 CdbRead10(BlockFields f) { return cdb::block(opRead10, 0, f.lba, f.blockCount); }
constexpr Cdb10 CdbVerify10(BlockFields f) { return cdb::block(opVerify10, 0, f.lba, f.blockCount); }
constexpr Cdb10 CdbWriteSame(BlockFields f) { return cdb::block(opWriteSame, 0, f.lba, f.blockCount); }

struct WriteFields {
    uint16_t fua = 0;
    uint16_t dpo = 0;
    uint32_t lba = 0;
    uint16_t blockCount = 0;
};
constexpr Cdb10 CdbWrite10(WriteFields f)
{
    return cdb::block(opWrite10,
                      static_cast<uint8_t>((f.fua != 0 ? cdb::kForceUnitAccess : 0) |
                                           (f.dpo != 0 ? cdb::kDisablePageOut : 0)),
                      f.lba, f.blockCount);
}

struct WriteAndVerifyFields {
    uint16_t byteCheck = 0;
    uint16_t dpo = 0;
    uint32_t lba = 0;
    uint16_t blockCount = 0;
};
constexpr Cdb10 CdbWriteAndVerify(WriteAndVerifyFields f)
{
    return cdb::block(opWriteAndVerify,
                      static_cast<uint8_t>((f.byteCheck != 0 ? cdb::kByteCheck : 0) |
                                           (f.dpo != 0 ? cdb::kDisablePageOut : 0)),
                      f.lba, f.blockCount);
}

struct CacheFields {
    uint8_t immediate = 0;
    uint16_t blockCount = 0;
    uint32_t lba = 0;
};
constexpr Cdb10 CdbPreFetch(CacheFields f)
{
    return cdb::block(opPreFetch, f.immediate != 0 ? cdb::kImmediate : 0, f.lba, f.blockCount);
}
constexpr Cdb10 CdbSynchronizeCache(CacheFields f)
{
    return cdb::block(opSynchronizeCache, f.immediate != 0 ? cdb::kImmediate : 0, f.lba, f.blockCount);
}

struct LongFields {
    uint16_t byteLength = 0;
    uint32_t lba = 0;
};
constexpr Cdb10 CdbReadLong(LongFields f) { return cdb::block(opReadLong, 0, f.lba, f.byteLength); }
constexpr Cdb10 CdbWriteLong(LongFields f) { return cdb::block(opWriteLong, 0, f.lba, f.byteLength); }

// Drive buffer, memory and log.
struct BufferFields {
    uint16_t mode = 0;
    uint16_t bufferId = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};
constexpr Cdb10 CdbWriteBuffer(BufferFields f)
{
    return cdb::buffer(opWriteBuffer, f.mode, f.bufferId, f.offset, f.length);
}
constexpr Cdb10 CdbReadBuffer(BufferFields f) { return cdb::buffer(opReadBuffer, f.mode, f.bufferId, f.offset, f.length); }

struct RamWordFields {
    uint16_t address = 0;
};
constexpr Cdb6 CdbReadRamWord(RamWordFields f)
{
    Cdb6 bytes{opReadRamWord};
    WriteBe16(&bytes[2], f.address);
    return bytes;
}

struct DriveLogFields {
    uint32_t selector = 0;
    uint16_t recordCount = 0;
};
constexpr Cdb10 CdbReadDriveLog(DriveLogFields f)
{
    return cdb::block(opReadDriveLog, cdb::kDriveLogRead, f.selector, f.recordCount);
}
