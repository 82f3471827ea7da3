#pragma once

// Faults an emulated drive plays on purpose. Each rule names which
// commands it hits (opcode, LBA range, the n-th command, a window of the
// monotonic clock; every condition given must hold) and what happens.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "emulator/sense_data.h"

enum FaultKind : uint8_t {
    faultCheckCondition,   // check condition with the rule's sense; the command does not run
    faultBusy,             // target status busy (08h); the command does not run
    faultDropOut,          // selection time-out from now for dropMilliseconds, then as after power-on
    faultShortTransfer,    // only shortBytes of the data move (host status 12h)
    faultCorruptRead,      // data in arrives with every 256th byte inverted, from byte 0
    faultLostWrite,        // a write reports success and leaves the medium as it was
    faultNoCompletion,     // the request never completes
};

struct FaultRule {
    FaultKind kind = faultCheckCondition;
    std::optional<uint8_t> opcode;
    std::optional<uint32_t> firstLba;   // with lastLba: commands whose blocks touch the range
    uint32_t lastLba = 0;
    uint32_t nth = 0;                   // the n-th command the drive got (from 1); 0 any
    int64_t fromMilliseconds = -1;      // monotonic clock window, -1 open
    int64_t untilMilliseconds = -1;
    uint32_t times = 1;                 // how often it fires; 0 every time it matches

    SenseCondition sense;               // faultCheckCondition
    int64_t dropMilliseconds = 0;       // faultDropOut
    uint32_t shortBytes = 0;            // faultShortTransfer
};

// The blocks a CDB addresses, for the 10-byte commands that carry an LBA.
struct CdbBlocks {
    uint32_t lba = 0;
    uint32_t count = 0;
};
std::optional<CdbBlocks> BlocksOfCdb(std::span<const uint8_t> cdb);

class FaultScript {
public:
    void add(const FaultRule& rule) { rules_.push_back({rule, 0}); }
    void clear() { rules_.clear(); }
    bool empty() const { return rules_.empty(); }
    // True when a rule looks at the clock (a window of time).
    bool timed() const;
    // The first rule that fires for a command (and counts it), or nullptr.
    const FaultRule* fire(std::span<const uint8_t> cdb, uint32_t commandNumber, int64_t now);

private:
    struct Armed {
        FaultRule rule;
        uint32_t fired = 0;
    };
    std::vector<Armed> rules_;
};
