#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/execute.h"
#include "scsi/host_adapter.h"
#include "tests/support/scsi_fixture.h"

namespace {

struct AspiTransportTest : ScsiFixture {
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};

    AspiTransportTest()
    {
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        ConsoleClear();
        ConsoleTranscriptClear();
    }

    uint16_t execute(std::vector<uint8_t> cdb, uint8_t target = kDriveId)
    {
        return ScsiExecute(status, &handle, target, static_cast<uint8_t>(cdb.size()), cdb.data(), directionNone, 0,
                           nullptr);
    }
};

TEST_F(AspiTransportTest, RequestBlockLayoutFollowsTheCdbLength)
{
    Settings().hostAdapterNumber = 0x100;   // only the low byte reaches the block
    std::vector<uint8_t> data(0x1234);
    for (size_t cdbLength : {6u, 10u, 12u}) {
        std::vector<uint8_t> cdb(cdbLength);
        for (size_t i = 0; i < cdbLength; ++i) {
            cdb[i] = static_cast<uint8_t>(0xC0 + i);
        }
        ScsiExecute(status, &handle, kDriveId, static_cast<uint8_t>(cdbLength), cdb.data(), directionIn, 0x1234,
                    data.data());
        std::vector<uint8_t> expected(64 + cdbLength + 32, 0);
        expected[0x00] = 0x02;
        expected[0x03] = 0x08;
        expected[0x08] = kDriveId;
        expected[0x0A] = 0x34;
        expected[0x0B] = 0x12;
        expected[0x0E] = 0x20;
        expected[0x17] = static_cast<uint8_t>(cdbLength);
        std::copy(cdb.begin(), cdb.end(), expected.begin() + 0x40);
        EXPECT_EQ(lastBlock(), expected) << cdbLength;
    }
    EXPECT_EQ(srb::senseOffset(6), 0x46u);
    EXPECT_EQ(srb::senseOffset(10), 0x4Au);
    EXPECT_EQ(srb::senseOffset(12), 0x4Cu);
}

TEST_F(AspiTransportTest, CdbLengthOtherThanSixTenOrTwelveTouchesNothing)
{
    status.completion = 0x55;
    status.sense[0] = 0x70;
    EXPECT_EQ(execute(std::vector<uint8_t>(8)), rcBadCdbLength);
    EXPECT_EQ(status.completion, 0x55);
    EXPECT_EQ(status.sense[0], 0x70);
    EXPECT_TRUE(manager.blocks.empty());
}

TEST_F(AspiTransportTest, CheckConditionCopiesExactlyThirtyTwoSenseBytes)
{
    DeviceOutcome outcome{srbDoneWithError, hostOk, targetCheckCondition, {}};
    for (size_t i = 0; i < outcome.sense.size(); ++i) {
        outcome.sense[i] = static_cast<uint8_t>(0x80 + i);
    }
    outcome.sense[0] = 0x70;
    outcome.sense[7] = 0x30;   // the drive claims more sense than the block holds
    drive->outcome = outcome;
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}), rcCommandError);
    EXPECT_EQ(status.completion, srbDoneWithError);
    EXPECT_EQ(status.targetStatus, targetCheckCondition);
    EXPECT_EQ(status.sense, outcome.sense);
}

TEST_F(AspiTransportTest, EmptyIdCompletesWithSelectionTimeOutAndNoStaleSense)
{
    status.sense.fill(0x99);   // left by an earlier command
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 5), rcCommandError);
    EXPECT_EQ(status.completion, srbDoneWithError);
    EXPECT_EQ(status.hostStatus, hostSelectionTimeout);
    EXPECT_EQ(status.targetStatus, targetGood);
    EXPECT_EQ(status.sense, (std::array<uint8_t, 32>{}));
}

TEST_F(AspiTransportTest, ACommandThatNeverCompletesEndsAborted)
{
    bus.setTimeouts(BusTimeouts{2000, 60000});
    drive->pollsToComplete = ScriptedDevice::kNever;
    clock.setAutoAdvance(1);
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}), rcCommandError);
    EXPECT_EQ(status.completion, srbAborted);
    EXPECT_EQ(drive->abandons, 1);
    EXPECT_EQ(ConsoleCellAt(1, 1), (ConsoleCell{' ', 7, 0}));
}

// Samples the busy character on every poll.
struct WatchedDevice : ScriptedDevice {
    std::vector<ConsoleCell> seen;
    bool poll(DeviceOutcome& answer) override
    {
        seen.push_back(ConsoleCellAt(1, 1));
        return ScriptedDevice::poll(answer);
    }
};

TEST_F(AspiTransportTest, BusyCharacterTurnsEvery1024PollsAndIsErasedAfter)
{
    auto watched = std::make_unique<WatchedDevice>();
    WatchedDevice* device = watched.get();
    device->pollsToComplete = 3100;
    bus.attach(0, 3, std::move(watched));
    ConsoleSetForeground(14);
    ConsoleSetBackground(1);
    ConsoleMoveTo(10, 20);

    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 3), rcOk);
    ASSERT_GT(device->seen.size(), 3000u);
    EXPECT_EQ(device->seen[1], (ConsoleCell{'|', 0, 2}));
    EXPECT_EQ(device->seen[1030], (ConsoleCell{'/', 0, 2}));
    EXPECT_EQ(device->seen[2060], (ConsoleCell{'-', 0, 2}));
    EXPECT_EQ(device->seen[3090], (ConsoleCell{'\\', 0, 2}));
    EXPECT_EQ(ConsoleCellAt(1, 1), (ConsoleCell{' ', 7, 0}));
    EXPECT_EQ(ConsoleState().cursorRow, 10);
    EXPECT_EQ(ConsoleState().cursorColumn, 20);
    EXPECT_EQ(ConsoleForeground(), 14);
    EXPECT_EQ(ConsoleBackground(), 1);
}

// Counts the polls it answers.
struct CountedDevice : ScriptedDevice {
    int polls = 0;
    bool poll(DeviceOutcome& answer) override
    {
        ++polls;
        return ScriptedDevice::poll(answer);
    }
};

// Keeps a terminal's interval; notes the device's polls and row 5 at each show.
struct PollTimedConsole : HeadlessConsole {
    const CountedDevice* device = nullptr;
    std::vector<std::pair<int, std::string>> shown;
    void show(const ConsoleScreen& screen, bool force) override
    {
        shown.emplace_back(device->polls, ConsoleRowText(5).substr(0, 6));
        HeadlessConsole::show(screen, force);
    }
};

TEST_F(AspiTransportTest, WhatWasDrawnBeforeALongCommandIsShownWhileItRuns)
{
    auto counted = std::make_unique<CountedDevice>();
    CountedDevice* device = counted.get();
    device->pollsToComplete = 500;
    bus.attach(0, 3, std::move(counted));
    PollTimedConsole timed;
    timed.device = device;
    timed.throttle(33);
    HeadlessConsoleScope timedScope(timed);
    clock.setAutoAdvance(1);   // every reading of the clock is a millisecond later

    ConsoleMoveTo(5, 1);
    ConsoleWrite("First ");
    ConsoleRefresh();
    ConsoleMoveTo(5, 1);
    ConsoleWrite("Second");
    ConsoleRefresh();
    ASSERT_EQ(timed.shown.size(), 1u);   // the second is held back

    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 3), rcOk);
    ASSERT_GE(timed.shown.size(), 2u);
    EXPECT_EQ(timed.shown[1].second, "Second");
    EXPECT_LE(timed.shown[1].first, 33);   // within the interval, long before the command ends
}

TEST_F(AspiTransportTest, DebugModePrintsTheCdbAndWaitsForAKey)
{
    Settings().debugMode = 1;
    console.type("x").extended(scanF1);
    std::vector<uint8_t> data(0x24);
    EXPECT_EQ(ScsiInquiry(status, &handle, kDriveId, 1, 0x83, 0x24, data), rcOk);
    EXPECT_EQ(ConsoleTranscript(), "\n12 01 83 00 24 00 \n");
    EXPECT_EQ(console.keysLeft(), 2u);
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDriveId), rcOk);
    EXPECT_EQ(console.keysLeft(), 0u);   // both bytes of the extended key
    // On a transport that is not open too.
    Settings().adapterType = adapterVesko;
    console.type(" ");
    static_cast<void>(ScsiTestUnitReady(status, &handle, kDriveId));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(AspiTransportTest, HostAdapterInquiryDumpInDebugMode)
{
    Settings().debugMode = 1;
    console.type(" ");
    EXPECT_EQ(ScsiHostAdapterId(&handle), 7);
    const std::string& dump = ConsoleTranscript();
    ASSERT_EQ(dump.size(), 60u * 3 + 3);
    EXPECT_EQ(dump.substr(0, 48), "00 01 00 00 00 00 00 00 01 07 5A 45 50 48 41 4C ");
    EXPECT_EQ(dump[48], '\n');
    EXPECT_EQ(dump.substr(dump.size() - 12), "00 00 00 00 ");
}

TEST_F(AspiTransportTest, UnknownAdapterTypesFillTheRecord)
{
    for (int16_t type : {int16_t{-1}, int16_t{adapterVesko}, int16_t{adapterQuillet}, int16_t{5}, int16_t{99}}) {
        Settings().adapterType = type;
        status = ScsiStatus{srbDoneWithError, hostSelectionTimeout, targetCheckCondition, {}};
        status.sense.fill(0x70);
        EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}), rcCommandError) << type;
        EXPECT_EQ(status.completion, srbInvalidRequest) << type;
        EXPECT_EQ(status.hostStatus, 0) << type;
        EXPECT_EQ(status.targetStatus, 0) << type;
        EXPECT_EQ(status.sense, (std::array<uint8_t, 32>{})) << type;
    }
    EXPECT_TRUE(manager.blocks.empty());
}

TEST_F(AspiTransportTest, HostAdapterIdByTransport)
{
    struct Case {
        int16_t adapterType;
        uint16_t hostAdapterNumber;
        uint8_t id;
    };
    bus.addAdapter(6);
    const Case cases[] = {
        {adapterAspi, 0, 7},
        {adapterAspi, 1, 6},
        {adapterAspiIsa, 1, 6},
        {adapterAspi, 4, 7},   // the inquiry fails: the usual host ID, not 4
        {adapterStandAlone, 0, 15},
        {adapterVesko, 1, 7},
        {adapterQuillet, 1, 15},   // its ID 7 is a drive's (channel 1, device 0)
    };
    for (const Case& c : cases) {
        Settings().adapterType = c.adapterType;
        Settings().hostAdapterNumber = c.hostAdapterNumber;
        EXPECT_EQ(ScsiHostAdapterId(&handle), c.id) << c.adapterType << " " << c.hostAdapterNumber;
    }
}

TEST_F(AspiTransportTest, ResetDeviceResetsThenSendsTestUnitReady)
{
    EXPECT_EQ(ScsiResetDevice(status, &handle, kDriveId), rcOk);
    ASSERT_EQ(drive->requests.size(), 2u);
    EXPECT_EQ(drive->requests[0].kind, deviceReset);
    EXPECT_EQ(drive->requests[1].cdb[0], 0x00);
    EXPECT_EQ(manager.blocks[0].size(), 64u);
    EXPECT_EQ(manager.blocks[0][srb::kCommand], srbResetDevice);
    EXPECT_EQ(manager.blocks[0][srb::kTarget], kDriveId);
}

TEST_F(AspiTransportTest, ResetDeviceThatFailsReportsTheResetsStatus)
{
    EXPECT_EQ(ScsiResetDevice(status, &handle, 9), rcCommandError);
    EXPECT_EQ(status.completion, srbDoneWithError);
    EXPECT_EQ(status.hostStatus, hostSelectionTimeout);
    EXPECT_EQ(manager.blocks.size(), 2u);   // the Test Unit Ready went out all the same

    Settings().adapterType = adapterStandAlone;
    EXPECT_EQ(ScsiResetDevice(status, &handle, kDriveId), rcCommandError);
    EXPECT_EQ(status.completion, srbInvalidRequest);
}

} // namespace
