#pragma once

// A Linux SCSI generic device (/dev/sg*) driven through the asynchronous sg
// interface: start writes the request, poll reads the answer once the
// device has one, so the caller's poll loop keeps running.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/aspi/device.h"
#include "platform/aspi/sg/sg_system.h"

// The outcome of one sg answer for a request in the given direction.
DeviceOutcome SgOutcomeOf(const sg_io_hdr& answer, DirectionCode direction, std::span<const uint8_t> sense);

class SgDevice : public ScsiDevice {
public:
    SgDevice(SgSystem& system, int fd);
    ~SgDevice() override;
    SgDevice(const SgDevice&) = delete;
    SgDevice& operator=(const SgDevice&) = delete;

    void start(const DeviceRequest& request) override;
    bool poll(DeviceOutcome& outcome) override;
    DeviceWait waitOn() const override;
    void abandon() override;

private:
    // One request the kernel holds; it owns the memory the kernel fills in
    // when the answer is read, so an abandoned request stays until then.
    struct InFlight {
        int packId = 0;
        bool abandoned = false;
        DirectionCode direction = directionNone;
        std::span<uint8_t> callerData;
        std::array<uint8_t, 16> cdb{};
        std::vector<uint8_t> buffer;
        std::array<uint8_t, 64> sense{};
    };

    void finish(const InFlight& request, const sg_io_hdr& answer, DeviceOutcome& outcome);
    // Ends the current request with failure. The kernel may still hold it,
    // so its buffers stay until its answer is read or the device closes.
    void failCurrent(const DeviceOutcome& failure, DeviceOutcome& outcome);

    SgSystem& system_;
    int fd_;
    int nextPackId_ = 1;
    std::vector<std::unique_ptr<InFlight>> inFlight_;
    bool hasCurrent_ = false;        // a request was started and not yet answered
    bool currentInFlight_ = false;   // it is the last of inFlight_
    DeviceOutcome immediate_;        // the outcome of a request answered without the kernel
};

// Opens an sg device for reading and writing without blocking, once the
// path has shown itself a SCSI generic character device: the sg driver's
// major number, and a read-only descriptor that answers the driver's
// version. Nothing else is opened for writing. blockDevice (may be empty)
// is the block device over the same drive: when it is mounted or open
// exclusively elsewhere, the device is offered read-only. Answers nullptr
// with a message when the path is refused or cannot be opened.
std::unique_ptr<ScsiDevice> OpenSgDevice(SgSystem& system, const std::string& path,
                                         const std::string& blockDevice, std::string& message);
