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
#include "scsi/scsi_status.h"

constexpr size_t kVeskoEntryLimit = 9;   // the system board and eight slots
constexpr size_t kVeskoControlBlockSize = 36;
constexpr size_t kVeskoStatusBlockSize = 26;
constexpr uint8_t kVeskoAdapterDevice = 15;

// Register offsets from the chosen adapter's I/O base.
enum VeskoRegister : uint16_t {
    veskoCommandInterfaceRegister = 0,   // 32 bits: two 16-bit writes, low word first (then base + 2)
    veskoAttentionRegister = 4,          // request (high four bits), device (low four bits)
    veskoControlRegister = 5,            // bit 7 resets; 02h while a request is driven, 03h between
    veskoInterruptStatusRegister = 6,    // interrupt ID (high four bits), device (low four bits)
    veskoBasicStatusRegister = 7,        // bit 0 busy, bit 1 interrupt pending
};

struct VeskoAdapterEntry {
    uint16_t adapterId = 0;
    uint16_t ioBase = 0;
    uint8_t slot = 0;   // 0 the system board, 1-8 bus slots 0-7
};

using VeskoControlBlock = std::array<uint8_t, kVeskoControlBlockSize>;
using VeskoStatusBlock = std::array<uint8_t, kVeskoStatusBlockSize>;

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
