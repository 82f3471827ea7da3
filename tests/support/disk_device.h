#pragma once

// An emulated disk seen as a device of the bus manager, for tests: each
// request runs at once and completes on the first poll.

#include "emulator/disk_model.h"
#include "platform/aspi/device.h"

class DiskDevice : public ScsiDevice {
public:
    explicit DiskDevice(DiskModel& disk) : disk_(disk) {}

    void start(const DeviceRequest& request) override
    {
        answer_ = request.kind == deviceReset ? DiskAnswer{}
                                               : disk_.execute(std::span(request.cdb.data(), request.cdbLength),
                                                               request.direction, request.data);
        if (request.kind == deviceReset) {
            disk_.reset();
        }
    }
    bool poll(DeviceOutcome& outcome) override
    {
        const bool good = answer_.status == targetGood && answer_.host == hostOk;
        outcome.completion = good ? srbDone : srbDoneWithError;
        outcome.hostStatus = answer_.host;
        outcome.targetStatus = answer_.status;
        outcome.sense = answer_.sense;
        return true;
    }
    void abandon() override {}

private:
    DiskModel& disk_;
    DiskAnswer answer_;
};
