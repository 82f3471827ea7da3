#pragma once

// What the exerciser benchmarks share: the SCSI manager that counts the
// reads and writes a run sends (bench/read_write_counter.h), and a console
// without a display that presses F3 once a time is up.

#include <chrono>

#include "bench/read_write_counter.h"
#include "cso/cso_run.h"
#include "forms/screen.h"
#include "platform/console.h"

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
