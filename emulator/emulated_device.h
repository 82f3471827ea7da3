#pragma once

// An emulated drive on the bus: a DiskModel (or a family derived from it)
// behind the ScsiDevice seam. It records every request, plays its fault
// script, and completes at once, after a number of polls, after a set
// latency, or never.

#include <cstdint>
#include <memory>
#include <optional>

#include "emulator/disk_model.h"
#include "emulator/fault_script.h"
#include "emulator/request_recorder.h"
#include "platform/aspi/device.h"

class EmulatedDevice : public ScsiDevice {
public:
    static constexpr int kNever = -1;

    explicit EmulatedDevice(std::unique_ptr<DiskModel> disk);

    DiskModel& disk() { return *disk_; }
    RequestRecorder& recorder() { return recorder_; }
    FaultScript& faults() { return faults_; }
    // Polls that answer "not yet" before each request completes; kNever: none completes.
    void setCompletionPolls(int polls) { completionPolls_ = polls; }
    // Each request completes no sooner than this long after its start, by
    // the monotonic clock (0: no latency; the clock is not read then).
    void setLatencyMicroseconds(int64_t microseconds) { latencyMicroseconds_ = microseconds; }

    void start(const DeviceRequest& request) override;
    bool poll(DeviceOutcome& outcome) override;
    DeviceWait waitOn() const override;
    void abandon() override;

private:
    void execute(const DeviceRequest& request, DeviceOutcome& outcome);
    DeviceOutcome play(const FaultRule& rule, const DeviceRequest& request, std::optional<int64_t> now);
    DeviceOutcome shortTransfer(const DeviceRequest& request, uint32_t bytes);
    DeviceOutcome run(const DeviceRequest& request, std::span<uint8_t> data);
    void run(const DeviceRequest& request, std::span<uint8_t> data, DeviceOutcome& outcome);

    std::unique_ptr<DiskModel> disk_;
    RequestRecorder recorder_;
    FaultScript faults_;
    int completionPolls_ = 0;
    bool inFlight_ = false;
    bool completes_ = true;       // false: the request in flight never completes
    int polled_ = 0;
    int64_t latencyMicroseconds_ = 0;
    int64_t dueAt_ = 0;           // microseconds: the request in flight completes from then on
    DeviceOutcome outcome_;
    uint32_t commands_ = 0;
    int64_t droppedUntil_ = -1;   // selection time-out until the clock reaches it
};

// A standard disk of a configuration, ready to attach to a bus.
std::unique_ptr<EmulatedDevice> MakeEmulatedDisk(const DiskConfig& config);
