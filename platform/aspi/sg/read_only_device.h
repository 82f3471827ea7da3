#pragma once

// A device offered read-only (it holds a mounted file system or is open
// exclusively elsewhere): commands that only read pass through; every
// other command is answered with a check condition, DATA PROTECT, write
// protected (7/27h/00h), and never reaches the device.

#include <cstdint>
#include <memory>

#include "platform/aspi/device.h"

// True for the opcodes that cannot change the medium or the device's state.
bool ReadOnlyPasses(uint8_t opcode);

class ReadOnlyDevice : public ScsiDevice {
public:
    explicit ReadOnlyDevice(std::unique_ptr<ScsiDevice> device);

    void start(const DeviceRequest& request) override;
    bool poll(DeviceOutcome& outcome) override;
    DeviceWait waitOn() const override;
    void abandon() override;

private:
    std::unique_ptr<ScsiDevice> device_;
    bool refused_ = false;
};
