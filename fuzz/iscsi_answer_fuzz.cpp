// An iSCSI device whose target is played from the input behind the libiscsi
// calls: whether each connect, login, command and reset is queued, when and
// how it completes (task status, residual, data-in bytes and their count,
// sense bytes, reset response), and when the session fails. Requests of every
// kind go through the bus manager. Each request ends, with at most the
// device's connection attempts; a target's answer is never lost to a
// time-out and its check condition shows the sense it sent; no call reaches
// a destroyed context and no task is touched after the device let it go
// (the address sanitizer watches the tasks).
//
// Input: per request one byte (kind, data length), then the target's bytes
// as the device calls for them: one per call that queues (0Fh in the low
// nibble refuses), one per service turn (what happens), and an answer's
// fields when one completes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include <iscsi/scsi-lowlevel.h>

#include "platform/aspi/bus_manager.h"
#include "platform/aspi/iscsi/iscsi_device.h"
#include "platform/aspi/sense_format.h"
#include "platform/clock.h"
#include "platform/headless_console.h"
#include "scsi/aspi_transport.h"
#include "scsi/scsi_status.h"

namespace {

constexpr const char* kUrl = "iscsi://127.0.0.1:3260/iqn.2026-12.org.zephalin:fuzz/1";
constexpr int kRequestLimit = 8;
constexpr size_t kLengthUnit = 64;   // data length steps of a request
constexpr uint8_t kTarget = 0;

void require(bool sound)
{
    if (!sound) {
        std::abort();
    }
}

class Bytes {
public:
    explicit Bytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t next()
    {
        if (bytes_.empty()) {
            return 0;
        }
        uint8_t byte = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return byte;
    }
    uint32_t next32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = value << 8 | next();
        }
        return value;
    }
    std::span<const uint8_t> take(size_t count)
    {
        count = std::min(count, bytes_.size());
        std::span<const uint8_t> taken = bytes_.first(count);
        bytes_ = bytes_.subspan(count);
        return taken;
    }
    bool empty() const { return bytes_.empty(); }

private:
    std::span<const uint8_t> bytes_;
};

// What a service turn does.
enum Turn : uint8_t {
    turnNothing = 0,
    turnAnswer = 1,          // the operation in flight completes
    turnFail = 2,            // the session fails
    turnAnswerThenFail = 3,
};

enum Operation : uint8_t { operationNone, operationConnect, operationLogin, operationCommand, operationReset };

constexpr int kSpecialStatuses[] = {SCSI_STATUS_CANCELLED, SCSI_STATUS_ERROR, SCSI_STATUS_TIMEOUT,
                                    SCSI_STATUS_REDIRECT};

// The target, played from the input. Contexts are libiscsi's own (URL and
// settings go to them), never connected.
class PlayedTarget : public IscsiCalls {
public:
    explicit PlayedTarget(Bytes& bytes) : bytes_(bytes) {}
    ~PlayedTarget() override { require(live_.empty()); }

    int contextsMade = 0;
    bool commandAnswered = false;   // a command answer other than a cancel or time-out, since the last clear
    int answeredStatus = 0;
    std::vector<uint8_t> answeredSense;   // the sense bytes the answer's sense length covers

    iscsi_context* createContext(const char* initiatorName) override
    {
        ++contextsMade;
        if ((bytes_.next() & 0x0F) == 0x0F) {
            return nullptr;
        }
        iscsi_context* context = iscsi_create_context(initiatorName);
        live_.insert(context);
        return context;
    }
    void destroyContext(iscsi_context* context) override
    {
        require(live_.erase(context) == 1);
        // Queued operations end as cancelled; a connection in progress just stops.
        if (pending_ != operationNone && pending_ != operationConnect) {
            complete(context, SCSI_STATUS_CANCELLED, pending_ == operationCommand ? task_ : nullptr);
        }
        pending_ = operationNone;
        iscsi_destroy_context(context);
    }
    int connect(iscsi_context* context, const char*, iscsi_command_cb callback, void* self) override
    {
        return queue(context, operationConnect, callback, self, nullptr);
    }
    void keepAlive(iscsi_context* context, int, int, int) override { require(live_.count(context) == 1); }
    int login(iscsi_context* context, iscsi_command_cb callback, void* self) override
    {
        return queue(context, operationLogin, callback, self, nullptr);
    }
    int command(iscsi_context* context, int, scsi_task* task, iscsi_command_cb callback, iscsi_data*,
                void* self) override
    {
        return queue(context, operationCommand, callback, self, task);
    }
    int lunReset(iscsi_context* context, uint32_t, iscsi_command_cb callback, void* self) override
    {
        return queue(context, operationReset, callback, self, nullptr);
    }
    int service(iscsi_context* context) override
    {
        require(live_.count(context) == 1);
        const uint8_t turn = bytes_.next() % 4;
        if ((turn == turnAnswer || turn == turnAnswerThenFail) && pending_ != operationNone) {
            answer(context);
        }
        return turn == turnFail || turn == turnAnswerThenFail ? -1 : 0;
    }

private:
    int queue(iscsi_context* context, Operation operation, iscsi_command_cb callback, void* self, scsi_task* task)
    {
        require(live_.count(context) == 1 && pending_ == operationNone);
        if ((bytes_.next() & 0x0F) == 0x0F) {
            return -1;
        }
        pending_ = operation;
        callback_ = callback;
        self_ = self;
        task_ = task;
        return 0;
    }

    int status()
    {
        const uint8_t byte = bytes_.next();
        return byte >= 0xFC ? kSpecialStatuses[byte - 0xFC] : byte;
    }

    void answer(iscsi_context* context)
    {
        if (pending_ == operationConnect || pending_ == operationLogin) {
            complete(context, (bytes_.next() & 1) != 0 ? SCSI_STATUS_ERROR : SCSI_STATUS_GOOD, nullptr);
        } else if (pending_ == operationReset) {
            const int answered = status();
            uint32_t response = bytes_.next();
            complete(context, answered, (bytes_.next() & 1) != 0 ? &response : nullptr);
        } else {
            const int answered = status();
            fillTask();
            commandAnswered = answered != SCSI_STATUS_CANCELLED && answered != SCSI_STATUS_TIMEOUT;
            answeredStatus = answered;
            complete(context, answered, task_);
        }
    }

    void fillTask()
    {
        task_->residual_status = static_cast<scsi_residual>(bytes_.next() % 3);
        task_->residual = bytes_.next32();
        // Data in lands in the task's buffers, as libiscsi puts it there.
        size_t count = size_t{bytes_.next()} << 8 | bytes_.next();
        for (int i = 0; i < task_->iovector_in.niov && count > 0; ++i) {
            scsi_iovec& vector = task_->iovector_in.iov[i];
            std::span<const uint8_t> bytes = bytes_.take(std::min(count, vector.iov_len));
            std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(vector.iov_base));
            count -= bytes.size();
        }
        // The response's data segment (the sense length, then the sense), in
        // memory the task frees, as libiscsi allocates it.
        std::span<const uint8_t> segment = bytes_.take(bytes_.next());
        answeredSense.clear();
        if (segment.size() > 2) {
            const size_t length = std::min<size_t>(size_t{segment[0]} << 8 | segment[1], segment.size() - 2);
            answeredSense.assign(segment.begin() + 2, segment.begin() + 2 + length);
        }
        if (!segment.empty()) {
            auto* data = static_cast<uint8_t*>(std::malloc(segment.size()));
            std::copy(segment.begin(), segment.end(), data);
            task_->datain.data = data;
            task_->datain.size = static_cast<int>(segment.size());
        }
    }

    // The callback of the operation in flight; a task is the device's again after it.
    void complete(iscsi_context* context, int answered, void* data)
    {
        iscsi_command_cb callback = callback_;
        if (pending_ == operationCommand) {
            task_->status = answered;
        }
        pending_ = operationNone;
        task_ = nullptr;
        callback(context, answered, data, self_);
    }

    Bytes& bytes_;
    std::set<iscsi_context*> live_;
    Operation pending_ = operationNone;
    iscsi_command_cb callback_ = nullptr;
    void* self_ = nullptr;
    scsi_task* task_ = nullptr;
};

struct Request {
    DirectionCode direction;
    uint8_t cdb[6];
    bool reset;
};

// Byte: bits 0-1 the kind, bits 2-7 the data length in 64-byte steps.
constexpr Request kRequests[] = {
    {directionNone, {0x00}, false},                  // Test Unit Ready
    {directionIn, {0x12, 0, 0, 0, 0xFF, 0}, false},  // Inquiry
    {directionOut, {0x3B, 0x02, 0, 0, 0, 0}, false}, // Write Buffer
    {directionNone, {0x00}, true},                   // reset device
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestClock clock;
    clock.setAutoAdvance(1);
    ClockInstall(&clock);
    HeadlessConsole console;
    ConsoleInstall(&console);

    Bytes bytes({data, size});
    {
        PlayedTarget target(bytes);
        BusManager bus;
        bus.addAdapter();
        bus.setTimeouts(BusTimeouts{500, 2000, 2000});
        bus.attach(0, kTarget, std::make_unique<IscsiDevice>(kUrl, kIscsiInitiatorName, target));
        for (int n = 0; n < kRequestLimit && !bytes.empty(); ++n) {
            const uint8_t shape = bytes.next();
            const Request& request = kRequests[shape & 0x03];
            std::vector<uint8_t> buffer((shape >> 2) * kLengthUnit, 0xEE);
            target.contextsMade = 0;
            target.commandAnswered = false;
            ScsiStatus status;
            if (request.reset) {
                std::array<uint8_t, srb::kResetSize> block{};
                AspiResetDevice(bus, kTarget, block);
            } else {
                AspiRequest sent;
                AspiStart(sent, bus, kTarget, 6, request.cdb, request.direction, static_cast<uint32_t>(buffer.size()),
                          buffer.data());
                AspiWait(sent, bus);
                AspiFinish(sent, status);
            }
            require(bus.inFlight() == 0 && target.contextsMade <= kIscsiConnectAttempts);
            require(!target.commandAnswered || status.completion != srbAborted);
            // A check condition shows the sense the target sent, and nothing after it.
            if (target.commandAnswered && (target.answeredStatus & 0xFE) == targetCheckCondition) {
                require(status.targetStatus == targetCheckCondition &&
                        status.sense == FixedSenseFrom(target.answeredSense));
            }
        }
    }
    ConsoleInstall(nullptr);
    ClockInstall(nullptr);
    return 0;
}
