#include <gtest/gtest.h>

#include <string>

#include "emulator/demo_bus.h"

namespace {

TEST(DemoBus, HostSevenAndADiskAtEachDemoId)
{
    std::unique_ptr<BusManager> bus = BuildDemoBus();
    ASSERT_EQ(bus->adapterCount(), 1u);
    EXPECT_EQ(bus->hostId(0), 7);
    std::vector<std::string> found;
    for (uint8_t target = 0; target < 16; ++target) {
        ScsiDevice* device = bus->device(0, target);
        if (!device)
            continue;
        DeviceRequest inquiry;
        inquiry.cdbLength = 6;
        inquiry.cdb = {0x12, 0, 0, 0, 36, 0};
        inquiry.direction = directionIn;
        std::vector<uint8_t> data(36);
        inquiry.data = data;
        device->start(inquiry);
        DeviceOutcome outcome;
        ASSERT_TRUE(device->poll(outcome));
        EXPECT_EQ(outcome.completion, srbDone);
        found.push_back(std::to_string(target) + " " + std::string(data.begin() + 8, data.end()));
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "0 ZEPHEMU SD-1000 DEMO    1.04",
                         "1 ZEPHEMU SD-4000 DEMO    2.10",
                         "3 ZEPHEMU SD-2000 DEMO    1.21",
                         "5 ZEPHEMU SD-9000 DEMO    3.02",
                     }));
}

} // namespace
