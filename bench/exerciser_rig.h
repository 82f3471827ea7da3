#pragma once

// What the exerciser benchmarks share: a SCSI manager that counts the
// reads and writes a run sends (and may keep them), and a console without a
// display that presses F3 once a time is up.

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "cso/cso_run.h"
#include "forms/screen.h"
#include "platform/aspi/bus_manager.h"
#include "platform/byte_order.h"
#include "platform/console.h"

using Steady = std::chrono::steady_clock;

// One Read (10) or Write (10) as a run sent it.
struct ExerciserCall {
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
    std::vector<ExerciserCall> calls;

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

// No display; F3 once the time is up, then the key that closes the run.
class TimedKeys : public ConsoleBackend {
public:
    void endAt(Steady::time_point end)
    {
        end_ = end;
        next_ = 0;
    }
    void show(const ConsoleScreen&, bool) override {}
    int readKey() override
    {
        static constexpr int kKeys[] = {0x00, 0x3D, ' '};
        return kKeys[next_ < 2 ? next_++ : 2];
    }
    bool keyPending() override { return Steady::now() >= end_; }
    int videoMode() override { return kVideoModeColour; }
    void suspend() override {}
    void resume() override {}

private:
    Steady::time_point end_ = Steady::time_point::max();
    int next_ = 0;
};

// A run of the exerciser on the console given, with the form library up.
inline uint16_t ExerciserRun(ConsoleBackend& console, AdapterHandle& handle, const CsoSettings& settings)
{
    ConsoleInstall(&console);
    screenstartup("");
    const uint16_t result = CsoRun(&handle, settings, true);
    screenshutdown();
    ConsoleInstall(nullptr);
    return result;
}

// A run of a time on keys that press F3 when it is up: its operations a
// second, from the first one to F3.
inline double TimedExerciserRate(OperationCounter& counter, AdapterHandle& handle, const CsoSettings& settings,
                                 double seconds, TimedKeys& keys)
{
    counter.operations = 0;
    counter.until = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
    keys.endAt(counter.until);
    ExerciserRun(keys, handle, settings);
    return counter.rate();
}
