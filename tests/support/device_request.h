#pragma once

// Requests of one CDB as the tests hand them to a device.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/aspi/device.h"

inline DeviceRequest RequestOf(const std::vector<uint8_t>& cdb, DirectionCode direction = directionNone,
                               std::span<uint8_t> data = {})
{
    DeviceRequest request;
    std::copy(cdb.begin(), cdb.end(), request.cdb.begin());
    request.cdbLength = static_cast<uint8_t>(cdb.size());
    request.direction = direction;
    request.data = data;
    return request;
}

// Starts a request and polls it up to maxPolls times; nullopt when it never completed.
inline std::optional<DeviceOutcome> SubmitRequest(ScsiDevice& device, const DeviceRequest& request, int maxPolls = 8)
{
    device.start(request);
    DeviceOutcome outcome;
    for (int i = 0; i < maxPolls; ++i) {
        if (device.poll(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}
