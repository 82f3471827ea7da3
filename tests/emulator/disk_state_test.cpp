#include <gtest/gtest.h>

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/clock.h"
#include "tests/emulator/disk_fixture.h"

namespace {

const std::vector<uint8_t> kTestUnitReady{0x00, 0, 0, 0, 0, 0};
const std::vector<uint8_t> kRequestSense{0x03, 0, 0, 0, 32, 0};
const std::vector<uint8_t> kStart{0x1B, 0, 0, 0, 1, 0};
const std::vector<uint8_t> kStartImmediate{0x1B, 1, 0, 0, 1, 0};
const std::vector<uint8_t> kStop{0x1B, 0, 0, 0, 0, 0};

struct Expected {
    TargetStatus status;
    uint8_t key;
    uint8_t asc;
    uint8_t ascq;
    uint16_t unitError;
};

// The sense a step shows: its check condition's, or Request Sense's data.
DiskSense SenseShown(const DiskRun& run, bool requestSense)
{
    DiskSense sense{};
    if (run.answer.status == targetCheckCondition)
        sense = run.answer.sense;
    else if (requestSense)
        std::copy_n(run.data.begin(), sense.size(), sense.begin());
    return sense;
}

void ExpectAnswer(const DiskRun& run, const Expected& expected, const char* step, bool requestSense = false)
{
    EXPECT_EQ(run.answer.status, expected.status) << step;
    DiskSense sense = SenseShown(run, requestSense);
    EXPECT_EQ(SenseKeyOf(sense), expected.key) << step;
    EXPECT_EQ(sense[12], expected.asc) << step;
    EXPECT_EQ(sense[13], expected.ascq) << step;
    EXPECT_EQ(SenseUnitError(sense), expected.unitError) << step;
}

// A test clock that counts its readings.
class CountingClock : public TestClock {
public:
    int readings = 0;
    int64_t monotonicMilliseconds() override
    {
        ++readings;
        return TestClock::monotonicMilliseconds();
    }
};

// Commands of a ready drive read no clock.
void ExpectNoClockWhenReady(DiskModel& disk, CountingClock& clock, const char* step)
{
    clock.readings = 0;
    for (int i = 0; i < 3; ++i) {
        ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetGood, 0, 0, 0, 0}, step);
        EXPECT_EQ(RunIn(disk, {0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 512).answer.status, targetGood) << step;
    }
    EXPECT_EQ(clock.readings, 0) << step;
}

TEST(DiskState, PowerOnAttentionThenNotReadyUntilStarted)
{
    DiskConfig config = SmallDisk();
    config.startsReady = false;
    DiskModel disk(config);
    struct Step {
        const char* name;
        std::vector<uint8_t> cdb;
        Expected expected;
    };
    const Step steps[] = {
        {"inquiry passes the attention", {0x12, 0, 0, 0, 36, 0}, {targetGood, 0, 0, 0, 0}},
        {"first command gets the attention", kTestUnitReady, {targetCheckCondition, 0x06, 0x29, 0x00, 0x0141}},
        {"then not ready", kTestUnitReady, {targetCheckCondition, 0x02, 0x04, 0x02, 0x0101}},
        {"read is not ready either", {0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {targetCheckCondition, 0x02, 0x04, 0x02, 0x0101}},
        {"request sense tells why", kRequestSense, {targetGood, 0x02, 0x04, 0x02, 0x0101}},
        {"start", kStart, {targetGood, 0, 0, 0, 0}},
        {"ready", kTestUnitReady, {targetGood, 0, 0, 0, 0}},
        {"stop", kStop, {targetGood, 0, 0, 0, 0}},
        {"not ready again", kTestUnitReady, {targetCheckCondition, 0x02, 0x04, 0x02, 0x0101}},
    };
    for (const Step& step : steps) {
        DirectionCode direction = step.cdb[0] == 0x12 || step.cdb[0] == 0x03 || step.cdb[0] == 0x28 ? directionIn : directionNone;
        ExpectAnswer(RunCdb(disk, step.cdb, direction, std::vector<uint8_t>(512, 0)), step.expected, step.name,
                     step.cdb[0] == 0x03);
    }
}

TEST(DiskState, RequestSenseTakesTheAttentionAndResetRaisesItAgain)
{
    DiskModel disk(SmallDisk());
    ExpectAnswer(RunIn(disk, kRequestSense, 32), {targetGood, 0x06, 0x29, 0x00, 0x0141}, "attention as sense data", true);
    ExpectAnswer(RunIn(disk, kRequestSense, 32), {targetGood, 0, 0, 0, 0}, "then no sense", true);
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetGood, 0, 0, 0, 0}, "ready");
    disk.reset();
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetCheckCondition, 0x06, 0x29, 0x00, 0x0141}, "after reset");
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetGood, 0, 0, 0, 0}, "started still");
}

TEST(DiskState, ImmediateStartIsBecomingReadyUntilTheSpinUpEnds)
{
    CountingClock clock;
    TestClockScope scope(clock);
    DiskConfig config = SmallDisk();
    config.startsReady = false;
    config.spinUpMilliseconds = 2000;
    DiskModel disk(config);
    TakeAttention(disk);
    ExpectAnswer(RunCdb(disk, kStartImmediate), {targetGood, 0, 0, 0, 0}, "start immediate");
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetCheckCondition, 0x02, 0x04, 0x01, 0x0102}, "spinning up");
    clock.advanceMilliseconds(2000);
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetGood, 0, 0, 0, 0}, "ready");
    ExpectNoClockWhenReady(disk, clock, "started");
}

TEST(DiskState, ImmediateFormatReportsProgressUntilDone)
{
    CountingClock clock;
    TestClockScope scope(clock);
    DiskConfig config = SmallDisk();
    config.formatMilliseconds = 4000;
    DiskModel disk(config);
    TakeAttention(disk);
    ASSERT_EQ(RunOut(disk, {0x04, 0x10, 0, 0, 0, 0}, {0, 0x02, 0, 0}).answer.status, targetGood);
    clock.advanceMilliseconds(1000);
    DiskRun sense = RunIn(disk, kRequestSense, 32);
    ExpectAnswer(sense, {targetGood, 0x02, 0x04, 0x04, 0x0103}, "formatting", true);
    EXPECT_EQ(sense.data[15], 0x80);
    EXPECT_EQ(sense.data[16], 0x40);   // a quarter of 65536
    EXPECT_EQ(sense.data[17], 0x00);
    DiskRun busy = RunCdb(disk, kTestUnitReady);
    ExpectAnswer(busy, {targetCheckCondition, 0x02, 0x04, 0x04, 0x0103}, "commands wait");
    EXPECT_EQ(busy.answer.sense[16], 0x40);
    clock.advanceMilliseconds(3000);
    ExpectAnswer(RunIn(disk, kRequestSense, 32), {targetGood, 0, 0, 0, 0}, "done", true);
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetGood, 0, 0, 0, 0}, "ready after");
    ExpectNoClockWhenReady(disk, clock, "formatted");
}

TEST(DiskState, ResetDuringAFormatLeavesTheFormatCorruptedUntilFormattedAgain)
{
    TestClock clock;
    TestClockScope scope(clock);
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    ASSERT_EQ(RunOut(disk, {0x04, 0x10, 0, 0, 0, 0}, {0, 0x02, 0, 0}).answer.status, targetGood);
    clock.advanceMilliseconds(1000);
    disk.reset();
    TakeAttention(disk);
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetCheckCondition, 0x03, 0x31, 0x00, 0x0112}, "corrupted");
    ExpectAnswer(RunIn(disk, {0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 512), {targetCheckCondition, 0x03, 0x31, 0x00, 0x0112},
                 "no reads");
    ExpectAnswer(RunOut(disk, {0x04, 0x10, 0, 0, 0, 0}, {0, 0, 0, 0}), {targetGood, 0, 0, 0, 0}, "format mends it");
    ExpectAnswer(RunCdb(disk, kTestUnitReady), {targetGood, 0, 0, 0, 0}, "ready");
}

} // namespace
