#pragma once

// The Vesko adapter transport (adapter type 2): a bus-master SCSI host
// adapter found through the option-select registers of the slot bus and
// driven through five I/O registers and a control block in memory, over
// the port seam of platform/port_io.h.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/aspi/srb.h"
#include "platform/port_io.h"
#include "platform/vesko_layout.h"
#include "scsi/scsi_status.h"

constexpr size_t kVeskoEntryLimit = 9;   // the system board and eight slots

struct VeskoAdapterEntry {
    uint16_t adapterId = 0;
    uint16_t ioBase = 0;
    uint8_t slot = 0;   // 0 the system board, 1-8 bus slots 0-7
};

using VeskoControlBlock = std::array<uint8_t, vesko::kControlBlockSize>;
using VeskoStatusBlock = std::array<uint8_t, vesko::kStatusBlockSize>;

// The adapter handle of this transport. The control block and the status
// block live for the run, reachable by their physical addresses.
struct VeskoAdapterRecord {
    std::array<VeskoAdapterEntry, kVeskoEntryLimit> entries{};
    uint16_t adapterCount = 0;
    uint16_t chosenAdapter = 0;
    bool resetBeforeNext = false;   // a request was given up: reset the adapter first
    VeskoControlBlock controlBlock{};
    VeskoStatusBlock statusBlock{};
    PhysicalBuffer controlAddress{controlBlock};
    PhysicalBuffer statusAddress{statusBlock};

    uint16_t base() const { return entries[chosenAdapter].ioBase; }
};

// Searches the system board and the eight slots, asks which adapter to use
// when there are several, and resets the chosen one. Answers nullptr when
// none is found, the question got the end of input, or the reset did not
// complete; the slot setup selector (port 96h) is put back in every case.
std::unique_ptr<VeskoAdapterRecord> VeskoOpen();

// Resets the chosen adapter; every wait gives up after five seconds (false).
bool VeskoReset(VeskoAdapterRecord& record);

// Carries one request. Answers rcOk or rcCommandError with the record
// filled (a request given up on: completion 02h; the adapter is reset
// before the next one), rcBadCdbLength for a CDB length other than 6, 10
// or 12. Target 15, the adapter's own device number, is not sent.
uint16_t VeskoExecute(ScsiStatus& status, VeskoAdapterRecord& record, uint8_t target, uint8_t cdbLength,
                      const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data);
