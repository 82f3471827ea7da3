#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/port_io.h"
#include "platform/result_code.h"
#include "scsi/execute.h"
#include "scsi/port_probe.h"
#include "tests/support/scsi_fixture.h"
#include "tests/support/simulated_ports.h"

namespace {

using Writes = std::vector<std::pair<uint16_t, uint8_t>>;

constexpr uint8_t kReady = 0x94;   // idle, data in full, self-test done; nothing pending

struct PortProbeTest : ScsiFixture {
    SimulatedPorts ports;
    PortIoScope portScope{ports};
    TestClock clock;
    TestClockScope clockScope{clock};

    // An adapter at base answering the inquiry with a board identifier.
    void adapterAt(uint16_t base, uint8_t board, std::deque<uint8_t> signature = {'A', 'D', 'P', 0})
    {
        ports.queued[base + 3] = std::move(signature);
        ports.steady[base] = kReady;
        ports.queued[base + 1] = {board, 0x30, 0x30, 0x31, 0x00};
    }
};

TEST_F(PortProbeTest, NoSignatureMeansNoAdapterAndNothingWritten)
{
    ports.queued[0x330 + 3] = {'A', 'D', 'D', 'A'};   // no P
    EXPECT_FALSE(HostAdapterPortProbe());
    EXPECT_EQ(Settings().adapterType, adapterAspi);
    EXPECT_TRUE(ports.writes.empty());
}

TEST_F(PortProbeTest, AcceptedBoardIsRememberedAtTheFirstPortWithTheSignature)
{
    ports.queued[0x330 + 3] = {'A', 'D', 0, 0};
    adapterAt(0x334, 'E', {'P', 'x', 'D', 'A'});
    EXPECT_TRUE(HostAdapterPortProbe());
    EXPECT_EQ(Settings().adapterType, adapterAspiIsa);
    EXPECT_EQ(HostAdapterBasePort(), 0x334);
    EXPECT_EQ(ports.writes, (Writes{{0x335, 0x04}, {0x334, 0x20}}));
}

TEST_F(PortProbeTest, RejectedBoardStopsTheProbeAfterASecond)
{
    adapterAt(0x330, 'B');
    adapterAt(0x334, 'D');
    EXPECT_FALSE(HostAdapterPortProbe());
    EXPECT_EQ(Settings().adapterType, adapterAspi);
    EXPECT_EQ(ports.writes, (Writes{{0x331, 0x04}, {0x330, 0x20}, {0x330, 0x20}}));
    EXPECT_GE(clock.slept(), 1000);
}

TEST_F(PortProbeTest, AnAdapterThatNeverAnswersGivesUp)
{
    adapterAt(0x330, 'D');
    ports.steady[0x330] = 0x00;
    clock.setAutoAdvance(10);
    EXPECT_FALSE(HostAdapterPortProbe());
    EXPECT_EQ(Settings().adapterType, adapterAspi);
}

TEST_F(PortProbeTest, BusErrorsOnTheRecognisedAdapterReinitialiseIt)
{
    adapterAt(0x230, 'D');
    ASSERT_TRUE(HostAdapterPortProbe());
    struct Case {
        int16_t adapterType;
        uint8_t hostStatus;
        bool reinitialised;
    };
    const Case cases[] = {
        {adapterAspiIsa, hostDataOverUnderrun, true},
        {adapterAspiIsa, hostPhaseSequenceFailure, true},
        {adapterAspiIsa, hostUnexpectedBusFree, false},
        {adapterAspi, hostDataOverUnderrun, false},
    };
    for (const Case& c : cases) {
        Settings().adapterType = c.adapterType;
        ports.writes.clear();
        std::deque<uint8_t> setup(256, 0xEE);
        setup[4] = 0x10;
        setup[5] = 0x00;
        setup[6] = 0x12;
        setup[7] = 0x34;
        ports.queued[0x231] = setup;
        drive->outcome = DeviceOutcome{srbDoneWithError, static_cast<HostAdapterStatus>(c.hostStatus), targetGood, {}};
        const uint8_t cdb[6] = {};
        EXPECT_EQ(ScsiExecute(status, &handle, kDriveId, 6, cdb, directionNone, 0, nullptr), rcCommandError);
        const Writes reinitialisation = {{0x231, 0x0D}, {0x231, 0x00}, {0x230, 0x80}, {0x231, 0x01}, {0x231, 0x10},
                                         {0x231, 0x00}, {0x231, 0x12}, {0x231, 0x34}, {0x230, 0x20}};
        EXPECT_EQ(ports.writes, c.reinitialised ? reinitialisation : Writes{}) << int(c.hostStatus);
    }
}

} // namespace
