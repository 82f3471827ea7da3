// Unit and maintenance commands.

#include <array>

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/cdb_fields.h"
#include "platform/scsi_opcodes.h"

namespace {

using Cdb6 = std::array<uint8_t, 6>;
using Cdb10 = std::array<uint8_t, 10>;

constexpr uint8_t kFormatData = 0x10;           // FMTDATA: a defect list header follows
constexpr uint8_t kFormatCompleteList = 0x08;   // CMPLST
constexpr uint8_t kHeaderOptionMask = 0xFC;
constexpr uint8_t kHeaderImmediate = 0x02;
constexpr size_t kFormatHeaderLength = 4;
constexpr size_t kReassignListLength = 8;
constexpr uint8_t kReassignDefectListLength = 4;
constexpr uint8_t kDiagnosticPageFormat = 4;    // byte 1 is (self-test OR 4) x 4: PF, and SELFTEST for 1
constexpr uint16_t kDiagnosticSelfTest = 1;
constexpr uint8_t kDiagnosticPageLength = 0x0E;
constexpr uint8_t kDefinitionSave = 0x01;
constexpr uint16_t kDefinitionSelectorFirst = 1;
constexpr uint8_t kDefinitionFirst = 0x01;
constexpr uint8_t kDefinitionOther = 0x03;

uint16_t sendNoData(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, std::span<const uint8_t> cdb)
{
    return BuilderSend(status, adapter, target, cdb, directionNone, 0, {});
}

// A 6-byte CDB with the allocation length in byte 4, reading that many bytes.
uint16_t readAllocation(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t opcode,
                        uint8_t allocationLength, std::span<uint8_t> buffer, ResultRule rule)
{
    const Cdb6 cdb{opcode, 0, 0, 0, allocationLength};
    return BuilderSend(status, adapter, target, cdb, directionIn, allocationLength, buffer, rule);
}

} // namespace

uint16_t ScsiTestUnitReady(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    const Cdb6 cdb{opTestUnitReady};
    return sendNoData(status, adapter, target, cdb);
}

uint16_t ScsiRezeroUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    const Cdb6 cdb{opRezeroUnit};
    return sendNoData(status, adapter, target, cdb);
}

uint16_t ScsiRequestSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t allocationLength,
                          std::span<uint8_t> buffer)
{
    return readAllocation(status, adapter, target, opRequestSense, allocationLength, buffer, resultStandard);
}

uint16_t ScsiFormatUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t immediate,
                        uint16_t completeList, uint8_t headerOptions)
{
    Cdb6 cdb{opFormatUnit, kFormatData};
    if (completeList != 0) {
        cdb[1] |= kFormatCompleteList;
    }
    std::array<uint8_t, kFormatHeaderLength> header{};
    header[1] = static_cast<uint8_t>((headerOptions & kHeaderOptionMask) + (immediate != 0 ? kHeaderImmediate : 0));
    return BuilderSend(status, adapter, target, cdb, directionOut, header.size(), header);
}

uint16_t ScsiReassignBlocks(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba)
{
    const Cdb6 cdb{opReassignBlocks};
    std::array<uint8_t, kReassignListLength> list{0, 0, 0, kReassignDefectListLength};
    PutBig32(list, 4, lba);
    return BuilderSend(status, adapter, target, cdb, directionOut, list.size(), list);
}

uint16_t ScsiStartStopUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                           uint8_t start)
{
    const Cdb6 cdb{opStartStopUnit, immediate, 0, 0, start};
    return sendNoData(status, adapter, target, cdb);
}

uint16_t ScsiReceiveDiagnostic(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t allocationLength,
                               std::span<uint8_t> buffer)
{
    return readAllocation(status, adapter, target, opReceiveDiagnostic, allocationLength, buffer,
                          resultUnderrunAccepted);
}

uint16_t ScsiSendDiagnostic(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t selfTest,
                            std::span<uint8_t> buffer)
{
    Cdb6 cdb{opSendDiagnostic, static_cast<uint8_t>((selfTest | kDiagnosticPageFormat) * 4)};
    if (selfTest == kDiagnosticSelfTest) {
        return sendNoData(status, adapter, target, cdb);
    }
    cdb[4] = kDiagnosticPageLength;
    return BuilderSend(status, adapter, target, cdb, directionOut, kDiagnosticPageLength, buffer);
}

uint16_t ScsiSeek10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba)
{
    Cdb10 cdb{opSeek10};
    PutBig32(cdb, 2, lba);
    return sendNoData(status, adapter, target, cdb);
}

uint16_t ScsiChangeDefinition(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t selector)
{
    const Cdb10 cdb{opChangeDefinition, 0, kDefinitionSave,
                    selector == kDefinitionSelectorFirst ? kDefinitionFirst : kDefinitionOther};
    return sendNoData(status, adapter, target, cdb);
}

uint16_t ScsiReserve10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    const Cdb10 cdb{opReserve10};
    return sendNoData(status, adapter, target, cdb);
}

uint16_t ScsiRelease10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    const Cdb10 cdb{opRelease10};
    return sendNoData(status, adapter, target, cdb);
}
