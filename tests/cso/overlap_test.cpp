#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cso/cso_random.h"
#include "cso/cso_run.h"
#include "emulator/fault_script.h"
#include "tests/cso/cso_fixture.h"

namespace {

constexpr uint8_t kRead = 0x28;
constexpr uint8_t kTargets[] = {1, 4, 9};

struct Range {
    uint32_t minLba;
    uint32_t maxLba;
    int16_t writeProtect;
};
const std::map<uint8_t, Range> kRanges = {{1, {0, 999, 0}}, {4, {200, 700, 0}}, {9, {0, 4000, 1}}};

// Target 4 fails its second operation with a medium error.
FaultRule mediumErrorOnTheFifth()
{
    FaultRule rule;
    rule.nth = 5;
    rule.sense = {0x03, 0x11, 0x00, 0x0113};
    return rule;
}

// The first read or write after the start (Test Unit Ready with the power-on
// attention, Start Unit, Read Capacity) drops the drive out.
FaultRule dropOutOnTheFirstOperation(int64_t milliseconds)
{
    FaultRule rule;
    rule.kind = faultDropOut;
    rule.nth = 4;
    rule.dropMilliseconds = milliseconds;
    return rule;
}

struct CsoOverlapTest : CsoTest {
    // The workload every target of these runs gets.
    void workload(CsoSettings& run) const
    {
        run.readRatio = 60;
        run.minimumTransfer = 3;
        run.maximumTransfer = 60;
        run.miscomparePerform = 1;
        run.miscompareUnit = unitOps;
        run.miscomparePeriod = 4;
        run.miscomparePattern = dataRandom;
    }

    void select(CsoSettings& run, uint8_t id, const std::string& log) const
    {
        CsoTargetSettings& entry = run.targets[id];
        const Range& range = kRanges.at(id);
        entry.selected = 1;
        entry.minLba = range.minLba;
        entry.maxLba = range.maxLba;
        entry.writeProtect = range.writeProtect;
        entry.log = 1;
        entry.logFileName = log;
    }

    std::string alonePath(uint8_t id) const { return (directory / ("alone" + std::to_string(id) + ".out")).string(); }

    // A sequential run of one target alone from a seed, on a fresh drive
    // with the same faults; its trace.
    std::vector<CsoPass> runAlone(uint8_t id, uint32_t seed, int count)
    {
        BusManager aloneBus;
        aloneBus.addAdapter();
        RecordingManager recorder(aloneBus);
        AdapterHandle aloneHandle{&recorder, nullptr};
        auto device = MakeEmulatedDisk(DiskConfig{});
        if (id == 4) {
            device->faults().add(mediumErrorOnTheFifth());
        }
        aloneBus.attach(0, id, std::move(device));
        CsoSettings alone;
        workload(alone);
        select(alone, id, alonePath(id));
        CsoRandomStateSet(seed);
        passes(count);
        EXPECT_EQ(CsoRun(&aloneHandle, alone, false), rcOk);
        return traceOf(recorder.blocks);
    }

    // Drives 1, 4 and 9 in an overlapped run without miscompare tests; 4
    // drops out at its first operation for a while, the others answer after
    // a number of polls.
    void withDropOut(int64_t dropMilliseconds, int otherPolls)
    {
        for (uint8_t id : kTargets) {
            EmulatedDevice& drive = disk(id, 5000);
            if (id == 4) {
                drive.faults().add(dropOutOnTheFirstOperation(dropMilliseconds));
            } else {
                drive.setCompletionPolls(otherPolls);
            }
            select(settings, id, logPath(id));
        }
        workload(settings);
        settings.miscomparePerform = 0;
        settings.overlapTargets = 1;
    }

    static size_t occurrences(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++count;
        }
        return count;
    }

    static std::vector<CsoPass> ofTarget(const std::vector<CsoPass>& passes, uint8_t id)
    {
        std::vector<CsoPass> mine;
        std::copy_if(passes.begin(), passes.end(), std::back_inserter(mine),
                     [id](const CsoPass& pass) { return pass.target == id; });
        return mine;
    }
};

// Three targets at once, one command in flight on each, completing in an
// order of their own (each drive takes a different number of polls). Each
// target's commands and its log are those of a sequential run of it alone
// from its seed: two draws of the program's generator each, in ID order.
TEST_F(CsoOverlapTest, EachTargetDealsAsASequentialRunOfItAloneFromItsSeed)
{
    constexpr int kTurns = 40;
    int polls = 0;
    for (uint8_t id : kTargets) {
        EmulatedDevice& drive = disk(id, DiskConfig{}.blockCount);
        drive.setCompletionPolls(polls);
        polls += 2;
        if (id == 4) {
            drive.faults().add(mediumErrorOnTheFifth());
        }
        select(settings, id, logPath(id));
    }
    workload(settings);
    settings.overlapTargets = 1;
    // The switch would draw in a sequential run; an overlapped run ignores it.
    settings.switchPattern = csoRandom;
    settings.switchUnit = unitRand;
    passes(kTurns);
    ASSERT_EQ(CsoRun(&handle, settings, false), rcOk);
    const std::vector<CsoPass> overlapped = trace();
    // Commands of different targets were in flight together.
    EXPECT_NE(overlapped[0].target, overlapped[1].target);

    CsoRandomStateSet(1);
    std::map<uint8_t, uint32_t> seeds;
    for (uint8_t id : kTargets) {
        const uint32_t high = static_cast<uint32_t>(CsoRandomDraw());
        seeds[id] = high << 15 | static_cast<uint32_t>(CsoRandomDraw());
    }
    for (uint8_t id : kTargets) {
        SCOPED_TRACE(int(id));
        const std::vector<CsoPass> mine = ofTarget(overlapped, id);
        // The slowest drive gets fewest operations; every one of them is dealt as alone.
        ASSERT_GE(mine.size(), 10u);
        const std::vector<CsoPass> alone = runAlone(id, seeds[id], kTurns);
        ASSERT_LE(mine.size(), alone.size());
        EXPECT_EQ(mine, std::vector<CsoPass>(alone.begin(), alone.begin() + static_cast<long>(mine.size())));
    }
    // The drive that answers at once did as many passes as the run had turns:
    // its log is the alone run's, byte for byte, its medium error included.
    const std::string log = fileText(logPath(1));
    EXPECT_EQ(log, fileText(alonePath(1)));
    EXPECT_NE(log.find("Number of Errors : 0\r\n"), std::string::npos) << log;
    const std::string withError = fileText(logPath(4));
    EXPECT_NE(withError.find("12/23/26 09:30:00 "), std::string::npos) << withError;
    EXPECT_NE(withError.find(" 70 03 11 00 0113 "), std::string::npos) << withError;
}

// A drive that drops out while the others have commands in flight: its
// error is reported once, it is removed (restart NO), the others go on.
TEST_F(CsoOverlapTest, ADropOutIsReportedOnceAndTheOthersGoOn)
{
    withDropOut(60000, 3);
    passes(60);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::vector<CsoPass> passes = trace();
    // Its reads and writes stop at the one that failed.
    EXPECT_EQ(ofTarget(passes, 4).size(), 1u);
    EXPECT_GE(ofTarget(passes, 1).size(), 10u);
    EXPECT_GE(ofTarget(passes, 9).size(), 10u);
    const std::string log = fileText(logPath(4));
    EXPECT_EQ(occurrences(log, "HOST Error: Selection Timeout\r\n"), 1u) << log;
    EXPECT_NE(log.find("Number of Errors : 1\r\n"), std::string::npos) << log;
    for (uint8_t id : {1, 9}) {
        EXPECT_NE(fileText(logPath(id)).find("Number of Errors : 0\r\n"), std::string::npos) << int(id);
    }
    // #Errors at column 38 of each target's row (row ID + 6).
    EXPECT_EQ(ConsoleRowText(10).substr(37, 7), "      1");
    EXPECT_EQ(ConsoleRowText(7).substr(37, 7), "      0");
    EXPECT_EQ(ConsoleRowText(15).substr(37, 7), "      0");
}

// With restarts on, the others keep working while the dropped drive is
// tried again; it comes back with a new header in its log.
TEST_F(CsoOverlapTest, ARestartDoesNotHoldTheOthers)
{
    clock.setAutoAdvance(1);
    withDropOut(2000, 0);
    settings.restartDrives = 1;
    settings.restartTimeout = 60;
    passes(2000);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    // Between the failed read and the drive's first read after it came back,
    // the other targets went on reading and writing.
    std::vector<uint8_t> order;
    for (const CsoPass& pass : trace()) {
        order.push_back(pass.target);
    }
    const auto failed = std::find(order.begin(), order.end(), 4);
    ASSERT_NE(failed, order.end());
    const auto back = std::find(failed + 1, order.end(), 4);
    ASSERT_NE(back, order.end());
    EXPECT_GE(std::count(failed, back, 1), 100);
    EXPECT_GE(std::count(failed, back, 9), 100);
    const std::string log = fileText(logPath(4));
    EXPECT_EQ(occurrences(log, "CSO for Target 4 Started at "), 2u) << log;
}

// F3 while commands are in flight, one of them on a drive that never
// answers: the run waits for them (the hung one until the bus manager's
// time-out aborts it), starts nothing more, and closes every log.
TEST_F(CsoOverlapTest, F3WaitsForTheCommandsInFlightAndClosesEveryLog)
{
    clock.setAutoAdvance(1);
    bus.setTimeouts(BusTimeouts{2000, 2000, 2000});
    for (uint8_t id : kTargets) {
        EmulatedDevice& drive = disk(id, 5000);
        select(settings, id, logPath(id));
        if (id == 9) {
            drive.faults().add([] {
                FaultRule rule;
                rule.kind = faultNoCompletion;
                rule.opcode = kRead;
                return rule;
            }());
        }
    }
    workload(settings);
    settings.miscomparePerform = 0;
    settings.overlapTargets = 1;
    // Target 1 takes long enough that F3 comes while its command runs.
    EmulatedDevice& slow = dynamic_cast<EmulatedDevice&>(*bus.device(0, 1));
    slow.setCompletionPolls(50);
    passes(3);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::vector<CsoPass> passes = trace();
    EXPECT_EQ(ofTarget(passes, 1).size(), 1u);
    EXPECT_EQ(ofTarget(passes, 9).size(), 1u);
    EXPECT_EQ(ofTarget(passes, 4).size(), 3u);
    for (uint8_t id : kTargets) {
        const std::string log = fileText(logPath(id));
        const std::string closing = "\r\n" + std::string(80, '-') + "\r\n\r\n";
        ASSERT_GE(log.size(), closing.size()) << int(id);
        EXPECT_EQ(log.substr(log.size() - closing.size()), closing) << int(id);
        EXPECT_NE(log.find("CSO Ended at "), std::string::npos) << int(id);
    }
    // The hung read was abandoned by the time-out and reported as such.
    const std::string hung = fileText(logPath(9));
    EXPECT_NE(hung.find("SCSI Error: Unknown SCSI Error\r\n"), std::string::npos) << hung;
    EXPECT_NE(hung.find("Number of Errors : 1\r\n"), std::string::npos) << hung;
    EXPECT_EQ(ConsoleRowText(23).substr(11, 56), "   CSO Finished -- Press a key to return to Main Menu   ");
}

} // namespace
