#pragma once

// An iSCSI logical unit on libiscsi. Every call is asynchronous and moved
// on by poll, so the caller's poll loop keeps running. The session is made
// when the first request starts and made again, a bounded number of times
// with a bounded wait each, after it is lost; a lost session fails the
// request in flight as a device that does not answer (11h).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/aspi/device.h"
#include "platform/aspi/iscsi/iscsi_calls.h"

// The outcome of a finished libiscsi task: its status, the residual of an
// underflow (0 for none) and, for a check condition, the response's data
// segment: a 2-byte sense length, the sense, then what is not sense.
DeviceOutcome IscsiOutcomeOf(int status, size_t underflow, DirectionCode direction,
                             std::span<const uint8_t> segment);

constexpr int kIscsiConnectMilliseconds = 3000;   // to log in, per attempt
constexpr int kIscsiConnectAttempts = 2;          // per request

class IscsiDevice : public ScsiDevice {
public:
    IscsiDevice(std::string url, std::string initiatorName, IscsiCalls& calls = IscsiLibraryCalls());
    ~IscsiDevice() override;
    IscsiDevice(const IscsiDevice&) = delete;
    IscsiDevice& operator=(const IscsiDevice&) = delete;

    void start(const DeviceRequest& request) override;
    bool poll(DeviceOutcome& outcome) override;
    DeviceWait waitOn() const override;
    void abandon() override;

private:
    enum Phase : uint8_t { phaseIdle, phaseConnecting, phaseLoggingIn, phaseRunning, phaseDone };
    // What a libiscsi callback reported; acted on once iscsi_service returns.
    enum Event : uint8_t { eventNone, eventConnected, eventLoggedIn, eventFinished, eventFailed, eventLost };

    static void onConnect(iscsi_context* context, int status, void* data, void* self);
    static void onLogin(iscsi_context* context, int status, void* data, void* self);
    static void onCommand(iscsi_context* context, int status, void* data, void* self);
    static void onReset(iscsi_context* context, int status, void* data, void* self);

    void beginConnect();
    void connectFailed();
    void issue();
    void finish(const DeviceOutcome& outcome);
    void dropSession();
    void handleEvent();
    void sessionLost();

    std::string url_;
    std::string initiatorName_;
    IscsiCalls& calls_;
    iscsi_context* context_ = nullptr;
    scsi_task* task_ = nullptr;
    int lun_ = 0;
    bool loggedIn_ = false;
    Phase phase_ = phaseIdle;
    Event event_ = eventNone;
    int attemptsLeft_ = 0;
    int64_t deadline_ = 0;
    DeviceRequest request_;
    DeviceOutcome outcome_;
};

constexpr const char* kIscsiInitiatorName = "iqn.2026-12.org.zephalin:initiator";

// Checks the URL and makes the device; the session is made on first use.
// Answers nullptr with a message when the URL is not one libiscsi takes.
std::unique_ptr<ScsiDevice> OpenIscsiDevice(const std::string& url, std::string& message);
