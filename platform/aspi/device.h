#pragma once

// One device behind the bus manager: an emulated drive, an sg device or an
// iSCSI LUN. The bus manager turns request blocks into DeviceRequests and
// DeviceOutcomes back into block bytes, and bounds every request in time.

#include <array>
#include <cstdint>
#include <span>

#include "platform/aspi/srb.h"

enum DeviceRequestKind : uint8_t {
    deviceExecute,     // run the CDB
    deviceReset,       // reset the device (logical unit or target)
};

struct DeviceRequest {
    DeviceRequestKind kind = deviceExecute;
    std::array<uint8_t, 12> cdb{};
    uint8_t cdbLength = 0;
    DirectionCode direction = directionNone;
    std::span<uint8_t> data;   // the transfer length's bytes of the caller's buffer
    int64_t timeoutMilliseconds = 0;   // the bus manager's time-out for it, for a kernel that bounds it too
};

// What a device waits on while its request is in flight: a descriptor and
// the poll(2) events that move the request on; descriptor -1 when polling
// alone moves it on. timeOnly: nothing moves it on, only the bus manager's
// time-out ends it, so the manager may sleep.
struct DeviceWait {
    int descriptor = -1;
    short events = 0;
    bool timeOnly = false;
};

struct DeviceOutcome {
    SrbStatus completion = srbDone;     // srbDone or srbDoneWithError as ASPI reports them
    HostAdapterStatus hostStatus = hostOk;
    TargetStatus targetStatus = targetGood;
    std::array<uint8_t, 32> sense{};    // fixed format, copied when the target status is 02h
    uint32_t residual = 0;              // data bytes of the request the device did not move
};

// A request that did not reach a target status: the completion and the host adapter's status.
constexpr DeviceOutcome DeviceFailure(SrbStatus completion, HostAdapterStatus host)
{
    DeviceOutcome outcome;
    outcome.completion = completion;
    outcome.hostStatus = host;
    return outcome;
}

class ScsiDevice {
public:
    virtual ~ScsiDevice() = default;
    // Begins a request. One request is in flight per device.
    virtual void start(const DeviceRequest& request) = 0;
    // True once the request is done, with its outcome filled in. Never
    // waits: the bus manager waits for all its devices at once.
    virtual bool poll(DeviceOutcome& outcome) = 0;
    // What the request in flight waits on.
    virtual DeviceWait waitOn() const { return {}; }
    // The bus manager gave up on the request (time-out): drop it.
    virtual void abandon() = 0;
};
