#include "platform/aspi/sg/read_only_device.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/aspi/sense_format.h"

namespace {

// Commands that read the medium or the device's data and change nothing.
// Everything else, vendor-specific commands and resets included, may write
// or change the device's state.
constexpr std::array<uint8_t, 27> kReadOnlyOpcodes = {
    0x00,  // Test Unit Ready
    0x03,  // Request Sense
    0x08,  // Read (6)
    0x12,  // Inquiry
    0x1A,  // Mode Sense (6)
    0x1C,  // Receive Diagnostic Results
    0x25,  // Read Capacity (10)
    0x28,  // Read (10)
    0x2F,  // Verify (10)
    0x34,  // Pre-fetch (10)
    0x35,  // Synchronize Cache (10)
    0x37,  // Read Defect Data (10)
    0x3C,  // Read Buffer
    0x3E,  // Read Long (10)
    0x4D,  // Log Sense
    0x5A,  // Mode Sense (10)
    0x5E,  // Persistent Reserve In
    0x88,  // Read (16)
    0x8F,  // Verify (16)
    0x90,  // Pre-fetch (16)
    0x91,  // Synchronize Cache (16)
    0x9E,  // Service Action In (16): Read Capacity (16)
    0xA0,  // Report LUNs
    0xA3,  // Maintenance In
    0xA8,  // Read (12)
    0xAF,  // Verify (12)
    0xB7,  // Read Defect Data (12)
};

constexpr uint8_t kSenseDataProtect = 0x07;
constexpr uint8_t kAscWriteProtected = 0x27;

} // namespace

bool ReadOnlyPasses(uint8_t opcode)
{
    return std::find(kReadOnlyOpcodes.begin(), kReadOnlyOpcodes.end(), opcode) != kReadOnlyOpcodes.end();
}

ReadOnlyDevice::ReadOnlyDevice(std::unique_ptr<ScsiDevice> device) : device_(std::move(device)) {}

void ReadOnlyDevice::start(const DeviceRequest& request)
{
    refused_ = request.kind != deviceExecute || request.cdbLength == 0 || !ReadOnlyPasses(request.cdb[0]);
    if (!refused_) {
        device_->start(request);
    }
}

bool ReadOnlyDevice::poll(DeviceOutcome& outcome)
{
    if (!refused_) {
        return device_->poll(outcome);
    }
    outcome = DeviceOutcome{};
    outcome.completion = srbDoneWithError;
    outcome.targetStatus = targetCheckCondition;
    outcome.sense = FixedSenseOf(kSenseDataProtect, kAscWriteProtected, 0x00);
    return true;
}

DeviceWait ReadOnlyDevice::waitOn() const { return refused_ ? DeviceWait{} : device_->waitOn(); }

void ReadOnlyDevice::abandon()
{
    if (!refused_) {
        device_->abandon();
    }
}
