// The bus manager on any request block: it never reads or writes outside
// the block or the data buffer, and every block it accepts completes.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"

namespace {

// Completes after a few polls with an outcome taken from the input.
class FuzzDevice : public ScsiDevice {
public:
    explicit FuzzDevice(DeviceOutcome outcome, int polls) : outcome_(outcome), polls_(polls) {}
    void start(const DeviceRequest& request) override
    {
        for (uint8_t& byte : request.data) {
            byte = 0x5A;
        }
        left_ = polls_;
    }
    bool poll(DeviceOutcome& outcome) override
    {
        if (left_-- > 0) {
            return false;
        }
        outcome = outcome_;
        return true;
    }
    void abandon() override {}

private:
    DeviceOutcome outcome_;
    int polls_;
    int left_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) {
        return 0;
    }
    static TestClock clock;
    clock.setAutoAdvance(1000);
    ClockInstall(&clock);

    DeviceOutcome outcome;
    outcome.completion = static_cast<SrbStatus>(data[0]);
    outcome.hostStatus = static_cast<HostAdapterStatus>(data[1]);
    outcome.targetStatus = static_cast<TargetStatus>(data[2]);
    outcome.sense.fill(0x70);
    BusManager bus;
    bus.addAdapter();
    bus.setTimeouts(BusTimeouts{5000, 20000, 10000});
    bus.attach(0, 0, std::make_unique<FuzzDevice>(outcome, data[3] & 0x0F));

    std::vector<uint8_t> block(data + 4, data + size);
    std::vector<uint8_t> buffer(block.empty() ? 0 : block[0] * 16u);
    bus.send(block, buffer);
    for (int turn = 0; turn < 100 && bus.inFlight() != 0; ++turn) {
        bus.poll();
    }
    if (bus.inFlight() != 0 || (block.size() > 1 && block[1] == 0)) {
        std::abort();   // an accepted block must have completed
    }
    ClockInstall(nullptr);
    return 0;
}
