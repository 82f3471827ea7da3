#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/builders_start.h"
#include "tests/support/scsi_fixture.h"

namespace {

using S = ScsiStatus;
using A = AdapterHandle*;
using B = std::span<uint8_t>;
using Blocking = std::function<uint16_t(S&, A, uint8_t, B)>;
using Start = std::function<uint16_t(ScsiCommand&, S&, A, uint8_t, B)>;

struct StartCase {
    const char* name;
    Blocking blocking;
    Start start;
};

const std::vector<StartCase>& startCases()
{
    static const std::vector<StartCase> cases = {
        {"TestUnitReady", [](S& s, A a, uint8_t t, B) { return ScsiTestUnitReady(s, a, t); },
         [](ScsiCommand& c, S& s, A a, uint8_t t, B) { return ScsiTestUnitReadyStart(c, s, a, t); }},
        {"StartStopUnit", [](S& s, A a, uint8_t t, B) { return ScsiStartStopUnit(s, a, t, 0, 1); },
         [](ScsiCommand& c, S& s, A a, uint8_t t, B) { return ScsiStartStopUnitStart(c, s, a, t, 0, 1); }},
        {"ReadCapacity", [](S& s, A a, uint8_t t, B b) { return ScsiReadCapacity(s, a, t, 1, 0x1234, b); },
         [](ScsiCommand& c, S& s, A a, uint8_t t, B b) { return ScsiReadCapacityStart(c, s, a, t, 1, 0x1234, b); }},
        {"Read10", [](S& s, A a, uint8_t t, B b) { return ScsiRead10(s, a, t, 0x10203, 7, b, 512); },
         [](ScsiCommand& c, S& s, A a, uint8_t t, B b) { return ScsiRead10Start(c, s, a, t, 0x10203, 7, b, 512); }},
        {"Write10", [](S& s, A a, uint8_t t, B b) { return ScsiWrite10(s, a, t, 1, 0, 99, 3, b, 4096); },
         [](ScsiCommand& c, S& s, A a, uint8_t t, B b) {
             return ScsiWrite10Start(c, s, a, t, 1, 0, 99, 3, b, 4096);
         }},
    };
    return cases;
}

struct BuildersStartTest : ScsiFixture {
    std::vector<uint8_t> buffer = std::vector<uint8_t>(51200, 0x3C);
};

// Each start form sends the blocking builder's request block and, once the
// device has answered, gives the same answer and the same record, whatever
// the outcome; until then it answers pending.
TEST_F(BuildersStartTest, StartedCommandsAnswerAsTheBlockingBuilders)
{
    DeviceOutcome check{srbDoneWithError, hostOk, targetCheckCondition, {}};
    check.sense[0] = 0x70;
    check.sense[2] = 0x03;
    check.sense[12] = 0x11;
    check.sense[31] = 0x5A;
    const DeviceOutcome outcomes[] = {
        DeviceOutcome{},
        check,
        DeviceOutcome{srbDoneWithError, hostDataOverUnderrun, targetGood, {}},
        DeviceOutcome{srbDoneWithError, hostOk, targetBusy, {}},
    };
    drive->pollsToComplete = 3;
    for (const StartCase& c : startCases()) {
        for (const DeviceOutcome& outcome : outcomes) {
            SCOPED_TRACE(std::string(c.name) + " target status " + std::to_string(outcome.targetStatus) +
                         " host status " + std::to_string(outcome.hostStatus));
            drive->outcome = outcome;
            ScsiStatus blockingStatus;
            const uint16_t blocking = c.blocking(blockingStatus, &handle, kDriveId, buffer);
            const std::vector<uint8_t> blockingBlock = lastBlock();

            ScsiCommand command;
            ScsiStatus startedStatus;
            startedStatus.completion = 0x77;
            ASSERT_EQ(c.start(command, startedStatus, &handle, kDriveId, buffer), rcPending);
            EXPECT_EQ(lastBlock(), blockingBlock);
            for (int turn = 0; turn < 3; ++turn) {
                EXPECT_EQ(ScsiCommandComplete(command, startedStatus), rcPending);
                EXPECT_EQ(startedStatus.completion, 0x77);   // untouched while in flight
                ScsiCommandsPoll(&handle);
            }
            EXPECT_EQ(ScsiCommandComplete(command, startedStatus), blocking);
            EXPECT_EQ(ScsiCommandComplete(command, startedStatus), blocking);   // the answer stays
            EXPECT_EQ(startedStatus.completion, blockingStatus.completion);
            EXPECT_EQ(startedStatus.hostStatus, blockingStatus.hostStatus);
            EXPECT_EQ(startedStatus.targetStatus, blockingStatus.targetStatus);
            EXPECT_EQ(startedStatus.sense, blockingStatus.sense);
        }
    }
}

// Answers known at the start come back at once and again on completion:
// a buffer too short for the transfer (nothing sent), and a transport
// that answers without the SCSI manager.
TEST_F(BuildersStartTest, AnswersKnownAtTheStartNeedNoPoll)
{
    std::vector<uint8_t> small(1000);
    ScsiCommand refused;
    status.completion = 0x55;
    EXPECT_EQ(ScsiRead10Start(refused, status, &handle, kDriveId, 0, 2, small, 512), rcFailed);
    EXPECT_EQ(ScsiCommandComplete(refused, status), rcFailed);
    EXPECT_EQ(status.completion, 0x55);
    EXPECT_TRUE(manager.blocks.empty());

    Settings().adapterType = adapterVesko;
    ScsiCommand unavailable;
    EXPECT_EQ(ScsiTestUnitReadyStart(unavailable, status, &handle, kDriveId), rcCommandError);
    EXPECT_EQ(ScsiCommandComplete(unavailable, status), rcCommandError);
    EXPECT_EQ(status.completion, srbInvalidRequest);
    EXPECT_TRUE(manager.blocks.empty());
}

// Commands of two targets in flight at once: the one that answers first
// completes first, the other stays pending until its device answers.
TEST_F(BuildersStartTest, CommandsOfTwoTargetsCompleteApart)
{
    auto second = std::make_unique<ScriptedDevice>();
    ScriptedDevice* slow = second.get();
    bus.attach(0, 5, std::move(second));
    slow->pollsToComplete = ScriptedDevice::kNever;
    slow->outcome = DeviceOutcome{srbDoneWithError, hostOk, targetBusy, {}};
    drive->pollsToComplete = 1;
    std::vector<uint8_t> other(512);
    ScsiCommand first;
    ScsiCommand late;
    ScsiStatus firstStatus;
    ScsiStatus lateStatus;
    ASSERT_EQ(ScsiRead10Start(late, lateStatus, &handle, 5, 0, 1, other, 512), rcPending);
    ASSERT_EQ(ScsiRead10Start(first, firstStatus, &handle, kDriveId, 0, 1, buffer, 512), rcPending);
    EXPECT_EQ(bus.inFlight(), 2u);
    ScsiCommandsPoll(&handle);
    ScsiCommandsPoll(&handle);
    EXPECT_EQ(ScsiCommandComplete(first, firstStatus), rcOk);
    EXPECT_EQ(buffer[0], 0xA5);
    EXPECT_EQ(ScsiCommandComplete(late, lateStatus), rcPending);
    slow->pollsToComplete = 0;
    ScsiCommandsPoll(&handle);
    EXPECT_EQ(ScsiCommandComplete(late, lateStatus), rcCommandError);
    EXPECT_EQ(lateStatus.targetStatus, targetBusy);
    EXPECT_EQ(other[0], 0xA5);
}

} // namespace
