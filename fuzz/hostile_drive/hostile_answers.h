#pragma once

// A drive whose every answer comes from a byte string, and the tape that
// writes such a string from a real device's answers (for seeds).
//
// One answer per request, taken when the request starts:
//   byte 0     bits 0-1: polls that answer "not yet"; bit 7: never completes
//   byte 1     completion (SrbStatus)
//   byte 2     host adapter status
//   byte 3     target status
//   byte 4     n, then n sense bytes (at most 32 are read)
//   data in    2 bytes big-endian count, then that many data bytes (at most
//              the request's length); only for a request with data in
// Once fewer than five bytes are left, the drive is gone: every request
// ends at once with a selection time-out.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/aspi/device.h"

constexpr uint8_t kHostileNever = 0x80;
constexpr uint8_t kHostilePollsMask = 0x03;
constexpr size_t kHostileAnswerHeader = 5;

class HostileDrive : public ScsiDevice {
public:
    explicit HostileDrive(std::span<const uint8_t> answers) : answers_(answers) {}

    void start(const DeviceRequest& request) override;
    bool poll(DeviceOutcome& outcome) override;
    void abandon() override { never_ = true; }

    // The standard Inquiry data of the last such request: the bytes given
    // and zeros up to its length.
    const std::vector<uint8_t>& standardInquiry() const { return standardInquiry_; }
    // The last request asked for data in and got fewer bytes than it asked.
    bool shortDataIn() const { return shortDataIn_; }

private:
    std::span<const uint8_t> take(size_t count);

    std::span<const uint8_t> answers_;
    DeviceOutcome outcome_;
    int pollsLeft_ = 0;
    bool never_ = false;
    bool shortDataIn_ = false;
    std::vector<uint8_t> standardInquiry_;
};

// Forwards every request to a device and writes its answers to a tape in
// the form above; each completes at the first poll (or never, as there).
class TapedDevice : public ScsiDevice {
public:
    TapedDevice(std::unique_ptr<ScsiDevice> device, std::vector<uint8_t>& tape)
        : device_(std::move(device)), tape_(tape)
    {
    }

    void start(const DeviceRequest& request) override;
    bool poll(DeviceOutcome& outcome) override;
    void abandon() override { device_->abandon(); }

private:
    std::unique_ptr<ScsiDevice> device_;
    std::vector<uint8_t>& tape_;
    DeviceOutcome outcome_;
    bool answered_ = false;
};
