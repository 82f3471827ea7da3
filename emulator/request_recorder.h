#pragma once

// What an emulated drive was asked, request by request, for tests to read.
// Off unless switched on: a drive in use would only grow it.

#include <cstdint>
#include <vector>

#include "platform/aspi/device.h"

struct RecordedRequest {
    DeviceRequestKind kind = deviceExecute;
    std::vector<uint8_t> cdb;        // cdbLength bytes
    DirectionCode direction = directionNone;
    uint32_t length = 0;             // the transfer length
    std::vector<uint8_t> dataOut;    // the bytes offered, for data out
};

class RequestRecorder {
public:
    // Records nothing while switched off (off from the start).
    void setRecording(bool on) { recording_ = on; }
    void record(const DeviceRequest& request);
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    // Byte 0 of every recorded CDB, in order (a reset shows as no entry).
    std::vector<uint8_t> opcodes() const;
    void clear() { requests_.clear(); }

private:
    std::vector<RecordedRequest> requests_;
    bool recording_ = false;
};
