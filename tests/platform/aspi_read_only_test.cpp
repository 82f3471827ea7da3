#include <gtest/gtest.h>

#include <vector>

#include "platform/aspi/sg/read_only_device.h"

namespace {

class CountingDevice : public ScsiDevice {
public:
    explicit CountingDevice(int& started) : started_(started) {}
    void start(const DeviceRequest&) override { ++started_; }
    bool poll(DeviceOutcome& outcome) override
    {
        outcome = DeviceOutcome{};
        return true;
    }
    void abandon() override {}

private:
    int& started_;
};

struct OpcodeCase {
    uint8_t opcode;
    bool reaches;
};

TEST(ReadOnlyDevice, OnlyReadingCommandsReachTheDevice)
{
    const OpcodeCase cases[] = {
        {0x00, true},  {0x12, true},  {0x25, true},  {0x28, true},  {0x08, true},  {0x1A, true},
        {0x5A, true},  {0x37, true},  {0x3C, true},  {0x4D, true},  {0x9E, true},  {0xA0, true},
        {0x0A, false}, {0x2A, false}, {0xAA, false}, {0x8A, false}, {0x2E, false}, {0x04, false},
        {0x07, false}, {0x15, false}, {0x55, false}, {0x3B, false}, {0x1B, false}, {0x1D, false},
        {0x4C, false}, {0x41, false}, {0x42, false}, {0x48, false}, {0x5F, false},
        {0x16, false}, {0x1E, false}, {0xC0, false}, {0xFF, false},
    };
    for (const OpcodeCase& c : cases) {
        int started = 0;
        ReadOnlyDevice device(std::make_unique<CountingDevice>(started));
        DeviceRequest request;
        request.cdb[0] = c.opcode;
        request.cdbLength = 10;
        device.start(request);
        DeviceOutcome outcome;
        ASSERT_TRUE(device.poll(outcome));
        EXPECT_EQ(started, c.reaches ? 1 : 0) << std::hex << int(c.opcode);
        if (c.reaches) {
            EXPECT_EQ(outcome.completion, srbDone);
            continue;
        }
        EXPECT_EQ(outcome.completion, srbDoneWithError) << std::hex << int(c.opcode);
        EXPECT_EQ(outcome.hostStatus, hostOk);
        EXPECT_EQ(outcome.targetStatus, targetCheckCondition);
        EXPECT_EQ(outcome.sense[0], 0x70);
        EXPECT_EQ(outcome.sense[2], 0x07);
        EXPECT_EQ(outcome.sense[12], 0x27);
        EXPECT_EQ(outcome.sense[13], 0x00);
    }
}

TEST(ReadOnlyDevice, ResetIsRefused)
{
    int started = 0;
    ReadOnlyDevice device(std::make_unique<CountingDevice>(started));
    DeviceRequest request;
    request.kind = deviceReset;
    device.start(request);
    DeviceOutcome outcome;
    ASSERT_TRUE(device.poll(outcome));
    EXPECT_EQ(started, 0);
    EXPECT_EQ(outcome.sense[2], 0x07);
}

} // namespace
