#pragma once

// A SCSI manager over host adapters with up to 16 devices each. It reads
// request blocks byte for byte (host adapter inquiry, execute SCSI I/O,
// reset device), hands the work to the device at the addressed ID and
// writes the outcome back into the block, the status byte last. Every
// request is bounded in time by the clock of platform/clock.h: one that
// outlives its time-out is abandoned and completes as aborted (02h).

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/aspi/device.h"
#include "platform/aspi/manager.h"

constexpr size_t kBusTargets = 16;
constexpr uint8_t kDefaultHostId = 7;

// What the host adapter inquiry reports: 16-byte identification strings.
constexpr std::string_view kBusManagerId = "ZEPHALIN SCSIMGR";
constexpr std::string_view kBusAdapterId = "ZEPHALIN BUS";

// Time-outs in milliseconds: long for Format Unit, a download's for Write
// Buffer, short for everything else.
struct BusTimeouts {
    int64_t shortMilliseconds = 60 * 1000;
    int64_t longMilliseconds = 4 * 60 * 60 * 1000;
    int64_t downloadMilliseconds = 10 * 60 * 1000;
};

// The time-out the manager gives one request: by the CDB's operation code.
int64_t BusRequestTimeout(const BusTimeouts& timeouts, DeviceRequestKind kind, uint8_t operationCode);

class BusManager : public ScsiManager {
public:
    // Adds a host adapter; answers its number (0, 1, ...).
    uint8_t addAdapter(uint8_t hostId = kDefaultHostId, std::string adapterId = std::string(kBusAdapterId));
    // Puts a device at an ID (nullptr empties it). A request still in flight
    // at that ID is abandoned and completes as aborted. False for a bad
    // adapter number, a bad ID, or the host's own ID.
    bool attach(uint8_t adapter, uint8_t target, std::unique_ptr<ScsiDevice> device);
    ScsiDevice* device(uint8_t adapter, uint8_t target) const;
    size_t adapterCount() const { return adapters_.size(); }
    uint8_t hostId(uint8_t adapter) const;

    // The IDs the bus addresses (8 narrow, 16 wide, the default): a request
    // at a higher ID gets the no-device answer, whatever is attached there.
    void setTargetCount(size_t count) { targetCount_ = std::min(count, kBusTargets); }

    void setTimeouts(const BusTimeouts& timeouts) { timeouts_ = timeouts; }
    const BusTimeouts& timeouts() const { return timeouts_; }
    // Requests sent and not yet completed.
    size_t inFlight() const { return pending_.size(); }

    void send(std::span<uint8_t> block, std::span<uint8_t> data) override;
    void poll() override;

private:
    struct Adapter {
        uint8_t hostId = kDefaultHostId;
        std::string adapterId;
        std::array<std::unique_ptr<ScsiDevice>, kBusTargets> devices;
    };
    struct Pending {
        std::span<uint8_t> block;
        ScsiDevice* device = nullptr;
        DeviceRequest request;
        bool started = false;
        bool done = false;
        int64_t deadline = -1;   // set on the first turn that finds it unfinished
    };

    void answerInquiry(std::span<uint8_t> block);
    // Starts the request at once when it can; keeps it while it is unfinished.
    void queue(Pending& pending);
    // Starts the request when its device is free; true once it completed.
    bool advance(Pending& pending, int64_t& now);
    bool busy(const ScsiDevice* device, const Pending* except) const;
    // Writes the outcome into the block, the status byte last; an execute
    // block also gets the data bytes moved (none for the manager's own answers).
    void complete(std::span<uint8_t> block, const DeviceOutcome& outcome, bool copySense, uint32_t moved = 0);
    // Waits briefly until a device in flight can move on, unless one of
    // them is moved on by polling alone; sleeps a moment when only their
    // time-outs can end them.
    void waitForDevices();

    std::vector<Adapter> adapters_;
    std::vector<Pending> pending_;
    std::vector<pollfd> waits_;   // kept between turns: no heap work per turn
    BusTimeouts timeouts_;
    size_t targetCount_ = kBusTargets;
};
