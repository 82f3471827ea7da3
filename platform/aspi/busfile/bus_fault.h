#pragma once

// The "fault" statement of a bus description file: a fault the emulated
// drive of the target line above it plays on purpose.
//
//   fault KIND [CONDITION ...]
//   KIND:      check KEY ASC ASCQ | busy | dropout MILLISECONDS | short BYTES
//              | corrupt | lostwrite | hang
//   CONDITION: opcode CODE | lba FIRST[-LAST] | command N | times N
//
// Every condition given must hold; each is given at most once.

#include <cstdint>
#include <optional>

#include "platform/aspi/busfile/bus_line.h"

enum BusFaultKind : uint8_t {
    busFaultCheck,       // check condition with the sense key, ASC and ASCQ given
    busFaultBusy,        // target status busy
    busFaultDropOut,     // no answer (selection time-out) for a time, then as after power-on
    busFaultShort,       // only so many bytes of the data move
    busFaultCorrupt,     // data in arrives with every 256th byte inverted
    busFaultLostWrite,   // a write reports success and leaves the medium as it was
    busFaultHang,        // the command never completes
};

struct BusFault {
    BusFaultKind kind = busFaultCheck;
    uint8_t senseKey = 0;                  // busFaultCheck
    uint8_t asc = 0;
    uint8_t ascq = 0;
    uint32_t milliseconds = 0;             // busFaultDropOut
    uint32_t bytes = 0;                    // busFaultShort
    std::optional<uint8_t> opcode{};
    std::optional<uint32_t> firstLba{};    // with lastLba: commands whose blocks touch the range
    uint32_t lastLba = 0;
    uint32_t command = 0;                  // the n-th command the drive gets (from 1); 0 any
    uint32_t times = 1;                    // how often it fires; 0 every time it matches

    bool operator==(const BusFault&) const = default;
};

constexpr uint32_t kBusDropOutLimit = 3600000;   // milliseconds: an hour

// Reads the words after "fault" into fault; a fault of the line is left in reader.
void BusFaultRead(BusLineReader& reader, BusFault& fault);
