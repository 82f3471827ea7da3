#pragma once

// A small ScsiDevice for tests: answers every request with a set outcome,
// at once or after a number of polls (or never), fills data-in requests
// with a set pattern and keeps what it was asked.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/aspi/device.h"

class ScriptedDevice : public ScsiDevice {
public:
    static constexpr int kNever = -1;

    DeviceOutcome outcome;
    int pollsToComplete = 0;       // polls that answer "not yet" first; kNever never completes
    uint8_t fill = 0xA5;           // data-in bytes
    std::vector<DeviceRequest> requests;
    std::vector<std::vector<uint8_t>> dataOut;
    int abandons = 0;

    void start(const DeviceRequest& request) override
    {
        requests.push_back(request);
        dataOut.emplace_back();
        if (request.direction == directionOut) {
            dataOut.back().assign(request.data.begin(), request.data.end());
        } else if (request.direction == directionIn) {
            std::fill(request.data.begin(), request.data.end(), fill);
        }
        waited_ = 0;
    }

    bool poll(DeviceOutcome& answer) override
    {
        if (pollsToComplete == kNever || waited_ < pollsToComplete) {
            ++waited_;
            return false;
        }
        answer = outcome;
        return true;
    }

    void abandon() override { ++abandons; }

private:
    int waited_ = 0;
};
