// Unit and maintenance commands.

#include <array>

#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/builders_start.h"
#include "scsi/cdbs.h"

namespace {

constexpr uint8_t kHeaderOptionMask = 0xFC;
constexpr uint8_t kHeaderImmediate = 0x02;
constexpr size_t kFormatHeaderLength = 4;
constexpr size_t kReassignListLength = 8;
constexpr uint8_t kReassignDefectListLength = 4;

uint16_t sendNoData(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, std::span<const uint8_t> cdb)
{
    return BuilderSend(status, adapter, target, cdb, directionNone, 0, {});
}

} // namespace

uint16_t ScsiTestUnitReady(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    return sendNoData(status, adapter, target, CdbTestUnitReady());
}

uint16_t ScsiTestUnitReadyStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    return BuilderStart(command, status, adapter, target, CdbTestUnitReady(), directionNone, 0, {});
}

uint16_t ScsiStartStopUnitStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                                uint8_t immediate, uint8_t start)
{
    return BuilderStart(command, status, adapter, target, CdbStartStopUnit({.immediate = immediate, .start = start}),
                        directionNone, 0, {});
}

uint16_t ScsiRezeroUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    return sendNoData(status, adapter, target, CdbRezeroUnit());
}

uint16_t ScsiRequestSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t allocationLength,
                          std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target, CdbRequestSense({.allocationLength = allocationLength}), directionIn,
                       allocationLength, buffer);
}

uint16_t ScsiFormatUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t immediate,
                        uint16_t completeList, uint8_t headerOptions)
{
    std::array<uint8_t, kFormatHeaderLength> header{};
    header[1] = static_cast<uint8_t>((headerOptions & kHeaderOptionMask) + (immediate != 0 ? kHeaderImmediate : 0));
    return BuilderSend(status, adapter, target, CdbFormatUnit({.completeList = completeList}), directionOut,
                       header.size(), header);
}

uint16_t ScsiReassignBlocks(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba)
{
    std::array<uint8_t, kReassignListLength> list{0, 0, 0, kReassignDefectListLength};
    WriteBe32(&list[4], lba);
    return BuilderSend(status, adapter, target, CdbReassignBlocks(), directionOut, list.size(), list);
}

uint16_t ScsiStartStopUnit(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t immediate,
                           uint8_t start)
{
    return sendNoData(status, adapter, target, CdbStartStopUnit({.immediate = immediate, .start = start}));
}

uint16_t ScsiReceiveDiagnostic(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t allocationLength,
                               std::span<uint8_t> buffer)
{
    return BuilderSend(status, adapter, target, CdbReceiveDiagnostic({.allocationLength = allocationLength}),
                       directionIn, allocationLength, buffer, resultUnderrunAccepted);
}

uint16_t ScsiSendDiagnostic(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t selfTest,
                            std::span<uint8_t> buffer)
{
    const Cdb6 cdb = CdbSendDiagnostic({.selfTest = selfTest});
    if (selfTest == cdb::kDiagnosticSelfTest) {
        return sendNoData(status, adapter, target, cdb);
    }
    return BuilderSend(status, adapter, target, cdb, directionOut, cdb::kDiagnosticPageLength, buffer);
}

uint16_t ScsiSeek10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint32_t lba)
{
    return sendNoData(status, adapter, target, CdbSeek10({.lba = lba}));
}

uint16_t ScsiChangeDefinition(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint16_t selector)
{
    return sendNoData(status, adapter, target, CdbChangeDefinition({.selector = selector}));
}

uint16_t ScsiReserve10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    return sendNoData(status, adapter, target, CdbReserve10());
}

uint16_t ScsiRelease10(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    return sendNoData(status, adapter, target, CdbRelease10());
}
