#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/aspi/bus_manager.h"
#include "platform/aspi/srb.h"
#include "platform/clock.h"
#include "tests/support/execute_block.h"
#include "tests/support/scripted_device.h"

namespace {

struct BusManagerTest : ::testing::Test {
    BusManager bus;
    ScriptedDevice* drive = nullptr;
    TestClock clock;
    TestClockScope clockScope{clock};

    void SetUp() override
    {
        bus.addAdapter();
        auto device = std::make_unique<ScriptedDevice>();
        drive = device.get();
        ASSERT_TRUE(bus.attach(0, 2, std::move(device)));
    }

    // Polls until the status byte leaves 00h, at most a given number of turns.
    void pollUntilDone(std::vector<uint8_t>& block, int turns = 100)
    {
        while (block[srb::kStatus] == srbPending && turns-- > 0) {
            bus.poll();
        }
    }
};

TEST_F(BusManagerTest, ExecuteHandsTheCdbDirectionAndDataToTheDevice)
{
    std::vector<uint8_t> data(512, 0);
    auto block = executeBlock({0x28, 0, 0, 0, 0x10, 0, 0, 0, 1, 0}, directionIn, 512);
    bus.send(block, data);
    pollUntilDone(block);

    EXPECT_EQ(block[srb::kStatus], srbDone);
    ASSERT_EQ(drive->requests.size(), 1u);
    const DeviceRequest& request = drive->requests[0];
    EXPECT_EQ(request.kind, deviceExecute);
    EXPECT_EQ(request.cdbLength, 10);
    EXPECT_EQ(request.cdb[0], 0x28);
    EXPECT_EQ(request.cdb[4], 0x10);
    EXPECT_EQ(request.direction, directionIn);
    EXPECT_EQ(request.data.size(), 512u);
    EXPECT_EQ(data[511], 0xA5);
}

TEST_F(BusManagerTest, RefusedBlocksCompleteWithTheirStatus)
{
    struct Case {
        const char* what;
        size_t offset;        // byte changed in a good 6-byte Test Unit Ready block
        uint8_t value;
        uint8_t status;
        uint8_t hostStatus;
    };
    const Case cases[] = {
        {"empty ID", srb::kTarget, 5, srbDoneWithError, hostSelectionTimeout},
        {"host's own ID", srb::kTarget, 7, srbDoneWithError, hostSelectionTimeout},
        {"ID beyond the bus", srb::kTarget, 16, srbNoDevice, hostOk},
        {"logical unit 1", srb::kLun, 1, srbNoDevice, hostOk},
        {"no such host adapter", srb::kHostAdapter, 1, srbInvalidHostAdapter, hostOk},
        {"CDB length 7", srb::kCdbLength, 7, srbInvalidRequest, hostOk},
        {"direction bits 00", srb::kFlags, 0, srbInvalidRequest, hostOk},
        {"unknown command", srb::kCommand, 0x01, srbInvalidRequest, hostOk},
        {"more data than the buffer", srb::kDataLength, 1, srbInvalidRequest, hostOk},
    };
    for (const Case& c : cases) {
        auto block = executeBlock({0, 0, 0, 0, 0, 0}, directionIn, 0);
        block[c.offset] = c.value;
        const std::vector<uint8_t> senseBefore(32, 0xEE);
        std::copy(senseBefore.begin(), senseBefore.end(), block.begin() + srb::senseOffset(6));
        bus.send(block, {});
        pollUntilDone(block);
        EXPECT_EQ(block[srb::kStatus], c.status) << c.what;
        EXPECT_EQ(block[srb::kHostStatus], c.hostStatus) << c.what;
        EXPECT_EQ(block[srb::senseOffset(6)], 0xEE) << c.what;
    }
    EXPECT_TRUE(drive->requests.empty());
}

TEST_F(BusManagerTest, ANarrowBusAnswersNoDeviceAboveItsIds)
{
    auto wide = std::make_unique<ScriptedDevice>();
    ScriptedDevice* atNine = wide.get();
    ASSERT_TRUE(bus.attach(0, 9, std::move(wide)));
    bus.setTargetCount(8);
    for (uint8_t target : {8, 9, 15}) {
        auto block = executeBlock({0, 0, 0, 0, 0, 0}, directionNone, 0, target);
        bus.send(block, {});
        EXPECT_EQ(block[srb::kStatus], srbNoDevice) << int{target};
        EXPECT_EQ(block[srb::kHostStatus], hostOk) << int{target};
    }
    auto below = executeBlock({0, 0, 0, 0, 0, 0}, directionNone, 0, 2);
    bus.send(below, {});
    pollUntilDone(below);
    EXPECT_EQ(below[srb::kStatus], srbDone);
    EXPECT_TRUE(atNine->requests.empty());

    bus.setTargetCount(16);
    auto reached = executeBlock({0, 0, 0, 0, 0, 0}, directionNone, 0, 9);
    bus.send(reached, {});
    pollUntilDone(reached);
    EXPECT_EQ(reached[srb::kStatus], srbDone);
    EXPECT_EQ(atNine->requests.size(), 1u);
}

TEST_F(BusManagerTest, CheckConditionCopiesTheSenseLengthAfterTheCdb)
{
    for (size_t cdbLength : {6u, 10u, 12u}) {
        for (uint8_t senseLength : {uint8_t{32}, uint8_t{18}}) {
            drive->outcome = DeviceOutcome{srbDoneWithError, hostOk, targetCheckCondition, {}};
            for (size_t i = 0; i < 32; ++i) {
                drive->outcome.sense[i] = static_cast<uint8_t>(0x70 + i);
            }
            std::vector<uint8_t> cdb(cdbLength, 0);
            auto block = executeBlock(cdb, directionNone, 0);
            block[srb::kSenseLength] = senseLength;
            bus.send(block, {});
            pollUntilDone(block);

            const size_t sense = srb::kCdb + cdbLength;
            EXPECT_EQ(block[srb::kStatus], srbDoneWithError);
            EXPECT_EQ(block[srb::kTargetStatus], targetCheckCondition);
            EXPECT_EQ(block[sense], 0x70) << cdbLength;
            EXPECT_EQ(block[sense + senseLength - 1], 0x70 + senseLength - 1) << cdbLength;
            if (senseLength < 32) {
                EXPECT_EQ(block[sense + senseLength], 0) << cdbLength;
            }
        }
    }
}

TEST_F(BusManagerTest, HostAdapterInquiryAnswersCountHostIdAndIdentifiers)
{
    bus.addAdapter(6, "SECOND");
    std::vector<uint8_t> block(srb::kInquirySize, 0);
    block[srb::kCommand] = srbHostAdapterInquiry;
    block[srb::kHostAdapter] = 1;
    bus.send(block, {});

    EXPECT_EQ(block[srb::kStatus], srbDone);
    EXPECT_EQ(block[srb::kInquiryAdapterCount], 2);
    EXPECT_EQ(block[srb::kInquiryHostId], 6);
    EXPECT_EQ(std::string(block.begin() + srb::kInquiryManagerId, block.begin() + srb::kInquiryManagerId + 16),
              "ZEPHALIN SCSIMGR");
    EXPECT_EQ(std::string(block.begin() + srb::kInquiryAdapterId, block.begin() + srb::kInquiryAdapterId + 16),
              "SECOND          ");
}

TEST_F(BusManagerTest, RequestsOutlivingTheirTimeOutCompleteAsAborted)
{
    bus.setTimeouts(BusTimeouts{1000, 50000, 20000});
    drive->pollsToComplete = ScriptedDevice::kNever;
    struct Case {
        uint8_t opcode;
        int64_t timeout;
    };
    for (const Case& c : {Case{0x00, 1000}, Case{0x04, 50000}, Case{0x3B, 20000}, Case{0x28, 1000}}) {
        drive->abandons = 0;
        auto block = executeBlock({c.opcode, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, 0);
        bus.send(block, {});
        EXPECT_EQ(drive->requests.back().timeoutMilliseconds, c.timeout) << int(c.opcode);
        clock.advanceMilliseconds(c.timeout - 1);
        bus.poll();
        EXPECT_EQ(block[srb::kStatus], srbPending) << int(c.opcode);
        clock.advanceMilliseconds(1);
        bus.poll();
        EXPECT_EQ(block[srb::kStatus], srbAborted) << int(c.opcode);
        EXPECT_EQ(drive->abandons, 1) << int(c.opcode);
        EXPECT_EQ(bus.inFlight(), 0u);
    }
}

TEST(BusTimeoutTest, FormatUnitGetsFourHoursWriteBufferTenMinutesTheRestOne)
{
    struct Case {
        DeviceRequestKind kind;
        uint8_t opcode;
        int64_t milliseconds;
    };
    const Case cases[] = {
        {deviceExecute, 0x04, 4 * 60 * 60 * 1000},
        {deviceExecute, 0x3B, 10 * 60 * 1000},
        {deviceExecute, 0x3C, 60 * 1000},
        {deviceExecute, 0x2A, 60 * 1000},
        {deviceReset, 0x3B, 60 * 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BusRequestTimeout(BusTimeouts{}, c.kind, c.opcode), c.milliseconds) << int(c.opcode);
    }
}

TEST_F(BusManagerTest, ResetReachesTheDeviceAndASecondRequestWaitsForTheFirst)
{
    drive->pollsToComplete = 2;
    std::vector<uint8_t> reset(srb::kResetSize, 0);
    reset[srb::kCommand] = srbResetDevice;
    reset[srb::kTarget] = 2;
    auto unitReady = executeBlock({0, 0, 0, 0, 0, 0}, directionNone, 0);
    bus.send(reset, {});
    bus.send(unitReady, {});
    EXPECT_EQ(drive->requests.size(), 1u);

    pollUntilDone(reset);
    EXPECT_EQ(reset[srb::kStatus], srbDone);
    pollUntilDone(unitReady);
    EXPECT_EQ(unitReady[srb::kStatus], srbDone);
    ASSERT_EQ(drive->requests.size(), 2u);
    EXPECT_EQ(drive->requests[0].kind, deviceReset);
    EXPECT_EQ(drive->requests[1].kind, deviceExecute);
}

TEST_F(BusManagerTest, AttachRefusesTheHostIdAndAbortsWhatIsInFlight)
{
    EXPECT_FALSE(bus.attach(0, 7, std::make_unique<ScriptedDevice>()));
    EXPECT_FALSE(bus.attach(1, 0, std::make_unique<ScriptedDevice>()));
    drive->pollsToComplete = ScriptedDevice::kNever;
    auto block = executeBlock({0, 0, 0, 0, 0, 0}, directionNone, 0);
    bus.send(block, {});
    EXPECT_EQ(block[srb::kStatus], srbPending);
    EXPECT_TRUE(bus.attach(0, 2, nullptr));
    EXPECT_EQ(block[srb::kStatus], srbAborted);
    EXPECT_EQ(bus.device(0, 2), nullptr);
}

// A device that answers when a byte arrives in its pipe, waiting on the
// pipe's read end as an sg device or an iSCSI LUN waits on its descriptor.
class PipeDevice : public ScsiDevice {
public:
    PipeDevice() { EXPECT_EQ(::pipe(ends_), 0); }
    ~PipeDevice() override
    {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    void answer() { EXPECT_EQ(::write(ends_[1], "x", 1), 1); }

    void start(const DeviceRequest&) override {}
    bool poll(DeviceOutcome& outcome) override
    {
        pollfd one{ends_[0], POLLIN, 0};
        char byte = 0;
        if (::poll(&one, 1, 0) != 1 || ::read(ends_[0], &byte, 1) != 1) {
            return false;
        }
        outcome = DeviceOutcome{};
        return true;
    }
    DeviceWait waitOn() const override { return DeviceWait{ends_[0], POLLIN}; }
    void abandon() override {}

private:
    int ends_[2] = {-1, -1};
};

TEST_F(BusManagerTest, DevicesInFlightTogetherCompleteAsEachAnswers)
{
    auto first = std::make_unique<PipeDevice>();
    auto second = std::make_unique<PipeDevice>();
    PipeDevice& three = *first;
    PipeDevice& four = *second;
    ASSERT_TRUE(bus.attach(0, 3, std::move(first)));
    ASSERT_TRUE(bus.attach(0, 4, std::move(second)));
    auto toThree = executeBlock({0, 0, 0, 0, 0, 0}, directionNone, 0);
    auto toFour = executeBlock({0, 0, 0, 0, 0, 0}, directionNone, 0);
    toThree[srb::kTarget] = 3;
    toFour[srb::kTarget] = 4;
    bus.send(toThree, {});
    bus.send(toFour, {});
    bus.poll();
    EXPECT_EQ(bus.inFlight(), 2u);
    four.answer();
    bus.poll();
    EXPECT_EQ(toFour[srb::kStatus], srbDone);
    EXPECT_EQ(toThree[srb::kStatus], srbPending);
    three.answer();
    bus.poll();
    EXPECT_EQ(toThree[srb::kStatus], srbDone);
    EXPECT_EQ(bus.inFlight(), 0u);
}

} // namespace
