#pragma once

// A SCSI manager in front of another that counts the Read (10) and Write
// (10) commands sent, times the first and the last, and may keep them all.

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/aspi/manager.h"
#include "platform/aspi/srb.h"
#include "platform/byte_order.h"

using Steady = std::chrono::steady_clock;

// One Read (10) or Write (10) as it was sent.
struct ReadWriteCall {
    uint8_t target;
    uint8_t opcode;
    uint32_t lba;
    uint16_t blocks;
};

// Counts the Read (10) and Write (10) blocks sent before a deadline, and
// when the first and the last of them went; keeps them when tracing.
class OperationCounter : public ScsiManager {
public:
    explicit OperationCounter(ScsiManager& next) : next_(next) {}
    long operations = 0;
    Steady::time_point first;
    Steady::time_point last;
    Steady::time_point until = Steady::time_point::max();
    bool tracing = false;
    std::vector<ReadWriteCall> calls;

    // Operations a second between the first and the last: what starting
    // and ending a run costs is left out.
    double rate() const
    {
        const double seconds = std::chrono::duration<double>(last - first).count();
        return operations > 1 && seconds > 0 ? static_cast<double>(operations - 1) / seconds : 0;
    }

    void send(std::span<uint8_t> block, std::span<uint8_t> data) override
    {
        const uint8_t* cdb = &block[srb::kCdb];
        if (block[srb::kCommand] == srbExecuteIo && (cdb[0] == 0x28 || cdb[0] == 0x2A)) {
            const Steady::time_point now = Steady::now();
            if (now < until) {
                first = operations++ == 0 ? now : first;
                last = now;
            }
            if (tracing) {
                calls.push_back({block[srb::kTarget], cdb[0], ReadBe32(cdb + 2), ReadBe16(cdb + 7)});
            }
        }
        next_.send(block, data);
    }
    void poll() override { next_.poll(); }

private:
    ScsiManager& next_;
};
