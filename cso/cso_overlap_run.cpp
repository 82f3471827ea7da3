// The overlapped run: every target works at once with one command in
// flight on each. A target draws its operations from a generator of its
// own by the rules of the sequential run and has a buffer of its own, so
// its sequence is the one a sequential run of it alone would deal from
// its seed, whatever the order in which the commands of the targets
// complete. The target switch does not apply.

#include <array>
#include <span>
#include <string>

#include "cso/cso_random.h"
#include "cso/cso_report.h"
#include "cso/cso_run.h"
#include "cso/cso_run_screen.h"
#include "platform/clock.h"
#include "platform/dos_format.h"
#include "platform/terminal_restore.h"
#include "scsi/builders_start.h"

namespace {

constexpr const char* kWorking = "Performing CSO on All Targets at Once.";
constexpr const char* kEnding = "Waiting for the Commands in Flight.";

// What a target's lane has in flight, or waits for.
enum LanePhase : uint8_t {
    laneIdle,           // nothing: its next operation or restart starts on the next turn
    laneOperation,      // the read or write of an operation
    laneTestWrite,      // the miscompare test's write
    laneTestRead,       // and its read back
    laneUnitReady,      // a restart: Test Unit Ready,
    laneStartUnit,      // Start Unit after a check condition,
    laneCapacity,       // Read Capacity
    laneRestartPause,   // between two attempts of a restart
};

struct Lane {
    uint32_t random = 1;         // the target's own generator
    std::span<uint8_t> buffer;   // the target's own 51,200 bytes
    LanePhase phase = laneIdle;
    bool read = false;           // the operation in flight reads
    bool restarting = false;
    uint16_t testBlocks = 0;
    int64_t restartBegun = 0;    // monotonic seconds
    int64_t retryAt = 0;         // monotonic milliseconds
    ScsiCommand command;
    ScsiStatus status;
    std::array<uint8_t, kCsoCapacityBytes> capacity{};
};

struct Overlap {
    CsoRunState& run;
    std::array<Lane, kTargetCount> lanes;
    std::array<std::string, kTargetCount> restartTexts;
    bool ending = false;         // F3 or a signal: no command starts any more
};

bool inFlight(const Lane& lane) { return lane.phase != laneIdle && lane.phase != laneRestartPause; }

bool takesPart(const Overlap& overlap, uint8_t id)
{
    return overlap.run.settings->targets[id].selected != 0 && overlap.run.targets[id].active != 0;
}

void operationBegin(Overlap& overlap, uint8_t id)
{
    CsoRunState& run = overlap.run;
    Lane& lane = overlap.lanes[id];
    CsoTarget& target = run.targets[id];
    {
        CsoRandomScope generator(lane.random);
        lane.read = CsoOperationDeal(*run.settings, run.settings->targets[id], target);
    }
    lane.phase = laneOperation;
    if (lane.read) {
        ScsiRead10Start(lane.command, lane.status, run.adapter, id, target.currentLba, target.currentLength,
                        lane.buffer, target.blockLength);
    } else {
        ScsiWrite10Start(lane.command, lane.status, run.adapter, id, 0, 0, target.currentLba, target.currentLength,
                         lane.buffer, target.blockLength);
    }
}

// After an operation: the miscompare test when it is due, on a target the
// operation left running.
void testBegin(Overlap& overlap, uint8_t id, int64_t elapsed)
{
    CsoRunState& run = overlap.run;
    const CsoSettings& settings = *run.settings;
    Lane& lane = overlap.lanes[id];
    CsoTarget& target = run.targets[id];
    if (overlap.ending || settings.miscomparePerform == 0 || settings.targets[id].writeProtect != 0 ||
        target.up == 0 || target.active == 0) {
        return;
    }
    {
        CsoRandomScope generator(lane.random);
        if (!CsoMiscompareDue(settings, target, elapsed)) {
            return;
        }
        lane.testBlocks = CsoMiscompareFill(settings, target, lane.buffer);
    }
    const size_t bytes = static_cast<size_t>(lane.testBlocks) * target.blockLength;
    lane.phase = laneTestWrite;
    ScsiWrite10Start(lane.command, lane.status, run.adapter, id, 0, 0, target.currentLba, lane.testBlocks,
                     lane.buffer.first(bytes), target.blockLength);
}

void unitReadyBegin(Overlap& overlap, uint8_t id)
{
    Lane& lane = overlap.lanes[id];
    lane.phase = laneUnitReady;
    ScsiTestUnitReadyStart(lane.command, lane.status, overlap.run.adapter, id);
}

void capacityBegin(Overlap& overlap, uint8_t id)
{
    Lane& lane = overlap.lanes[id];
    lane.phase = laneCapacity;
    ScsiReadCapacityStart(lane.command, lane.status, overlap.run.adapter, id, 0, 0, lane.capacity);
}

// A down target: removed at once when restarts are off, else a restart
// that tries again and again until the restart timeout.
void restartBegin(Overlap& overlap, uint8_t id)
{
    CsoRunState& run = overlap.run;
    Lane& lane = overlap.lanes[id];
    if (run.settings->restartDrives == 0) {
        run.targets[id].active = 0;
        return;
    }
    if (!lane.restarting) {
        lane.restarting = true;
        lane.restartBegun = ClockMonotonicSeconds();
    }
    unitReadyBegin(overlap, id);
}

void restartEnd(Overlap& overlap, uint8_t id, bool up)
{
    Lane& lane = overlap.lanes[id];
    CsoTarget& target = overlap.run.targets[id];
    if (up) {
        target.up = 1;
    } else if (ClockMonotonicSeconds() - lane.restartBegun >= overlap.run.settings->restartTimeout) {
        target.active = 0;
    } else {
        lane.phase = laneRestartPause;
        lane.retryAt = ClockMonotonicMilliseconds() + kCsoRestartPauseMilliseconds;
        return;
    }
    lane.restarting = false;
    lane.phase = laneIdle;
}

// Acts on the answer of the lane's command; may start the next one.
void completed(Overlap& overlap, uint8_t id, uint16_t answer, int64_t elapsed)
{
    CsoRunState& run = overlap.run;
    Lane& lane = overlap.lanes[id];
    CsoTarget& target = run.targets[id];
    const LanePhase phase = lane.phase;
    lane.phase = laneIdle;
    switch (phase) {
    case laneOperation: {
        const bool counts = answer == rcOk || CsoReportAnswer(answer, lane.status, run, id,
                                                              lane.read ? reportRead : reportWrite) == reportCounts;
        CsoOperationCount(target, lane.read, counts);
        testBegin(overlap, id, elapsed);
        break;
    }
    case laneTestWrite:
        if (answer != rcOk) {
            CsoReportAnswer(answer, lane.status, run, id, reportTestWrite);
        } else if (!overlap.ending) {
            const size_t bytes = static_cast<size_t>(lane.testBlocks) * target.blockLength;
            lane.phase = laneTestRead;
            ScsiRead10Start(lane.command, lane.status, run.adapter, id, target.currentLba, lane.testBlocks,
                            CsoMiscompareReadHalf(lane.buffer, bytes), target.blockLength);
        }
        break;
    case laneTestRead:
        if (answer != rcOk) {
            CsoReportAnswer(answer, lane.status, run, id, reportTestRead);
        } else {
            CsoMiscompareJudge(run, id, lane.buffer, lane.testBlocks, lane.status);
        }
        break;
    case laneUnitReady:
        if (answer == rcOk) {
            capacityBegin(overlap, id);
        } else if (CsoStartAnswer(answer, lane.status) == startCheckCondition && !overlap.ending) {
            lane.phase = laneStartUnit;
            ScsiStartStopUnitStart(lane.command, lane.status, run.adapter, id, 0, 1);
        } else {
            restartEnd(overlap, id, false);
        }
        break;
    case laneStartUnit:
        if (answer == rcOk && !overlap.ending) {
            capacityBegin(overlap, id);
        } else {
            restartEnd(overlap, id, false);
        }
        break;
    case laneCapacity:
        restartEnd(overlap, id, answer == rcOk && CsoTargetCapacity(run, id, lane.capacity) == startReady);
        break;
    case laneIdle:
    case laneRestartPause:
        break;
    }
    if (overlap.ending && lane.phase == laneRestartPause) {
        lane.phase = laneIdle;
    }
}

// Starts the next work of every lane that has none, unless the run ends.
void lanesBegin(Overlap& overlap)
{
    if (overlap.ending) {
        return;
    }
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        Lane& lane = overlap.lanes[id];
        if (!takesPart(overlap, id) || inFlight(lane)) {
            continue;
        }
        if (lane.phase == laneRestartPause) {
            if (ClockMonotonicMilliseconds() >= lane.retryAt) {
                unitReadyBegin(overlap, id);
            }
        } else if (overlap.run.targets[id].up != 0) {
            operationBegin(overlap, id);
        } else {
            restartBegin(overlap, id);
        }
    }
}

// Answers every command that completed; a lane whose answer starts its
// next command at once is served again while that one completes at once.
bool lanesComplete(Overlap& overlap, int64_t elapsed)
{
    bool any = false;
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        Lane& lane = overlap.lanes[id];
        while (inFlight(lane)) {
            const uint16_t answer = ScsiCommandComplete(lane.command, lane.status);
            if (answer == rcPending) {
                any = true;
                break;
            }
            completed(overlap, id, answer, elapsed);
        }
    }
    return any;
}

// The status line: a restart in progress, else what the run does.
void statusShow(Overlap& overlap)
{
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        if (overlap.lanes[id].restarting && !overlap.ending) {
            CsoStatusShow(overlap.run, overlap.restartTexts[id]);
            return;
        }
    }
    CsoStatusShow(overlap.run, overlap.ending ? kEnding : kWorking);
}

} // namespace

void CsoOverlapLoop(CsoRunState& run)
{
    Overlap overlap{run, {}, {}};
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        Lane& lane = overlap.lanes[id];
        lane.buffer = std::span<uint8_t>(run.buffer).subspan(id * kCsoBufferSize, kCsoBufferSize);
        overlap.restartTexts[id] = DosFormat("Attempting to Restart Target %1d.", id);
        if (run.settings->targets[id].selected != 0) {
            lane.random = CsoRandomSeed();
        }
    }
    for (;;) {
        const int64_t elapsed = ClockMonotonicSeconds() - run.start;
        CsoElapsedShow(run, elapsed);
        lanesBegin(overlap);
        ScsiCommandsPoll(run.adapter);
        const bool busy = lanesComplete(overlap, elapsed);
        statusShow(overlap);
        // Once the run ends, a key waits for the finished notice.
        if (!overlap.ending) {
            overlap.ending = CsoKeysRead(run) || TerminationPending() != 0;
        }
        bool left = false;
        for (uint8_t id = 0; id < kTargetCount && !left; ++id) {
            left = takesPart(overlap, id);
        }
        if (!busy && (overlap.ending || !left)) {
            return;
        }
    }
}
