#include "platform/aspi/iscsi/iscsi_device.h"

#include <iscsi/iscsi.h>
#include <iscsi/scsi-lowlevel.h>

#include <algorithm>

#include "platform/aspi/sense_format.h"
#include "platform/aspi/url_credentials.h"
#include "platform/byte_order.h"
#include "platform/clock.h"

namespace {

constexpr int kKeepaliveIdleSeconds = 5;
constexpr int kKeepaliveProbes = 3;
constexpr int kKeepaliveIntervalSeconds = 1;
constexpr size_t kSenseLengthBytes = 2;

// libiscsi's reason for refusing a URL: its text after the URL it quotes
// (whole or cut short); the message shows the URL without credentials.
std::string refusalReason(std::string_view error, std::string_view url)
{
    constexpr std::string_view quoting = "Invalid URL ";
    if (error.substr(0, quoting.size()) == quoting) {
        error.remove_prefix(quoting.size());
        auto quoted = std::mismatch(error.begin(), error.end(), url.begin(), url.end()).first;
        error.remove_prefix(static_cast<size_t>(quoted - error.begin()));
        if (!error.empty() && error[0] == '\n') {
            error.remove_prefix(1);
        }
    }
    return error.empty() ? "libiscsi cannot parse it" : std::string(error);
}

// libiscsi's answer for the URL, or null with its message.
iscsi_url* parsedUrl(iscsi_context* context, const std::string& url, std::string& message)
{
    iscsi_url* parsed = iscsi_parse_full_url(context, url.c_str());
    if (parsed == nullptr) {
        message = "iSCSI URL " + UrlWithoutCredentials(url) + ": " + refusalReason(iscsi_get_error(context), url);
    }
    return parsed;
}

// The sense of a response's data segment: as long as its length field says,
// within the segment.
std::span<const uint8_t> senseOf(std::span<const uint8_t> segment)
{
    if (segment.size() < kSenseLengthBytes) {
        return {};
    }
    const size_t length = ReadBe16(segment.data());
    return segment.subspan(kSenseLengthBytes, std::min(length, segment.size() - kSenseLengthBytes));
}

} // namespace

DeviceOutcome IscsiOutcomeOf(int status, size_t underflow, DirectionCode direction, std::span<const uint8_t> segment)
{
    switch (status) {
    case SCSI_STATUS_GOOD:
        if (direction == directionIn && underflow > 0) {
            DeviceOutcome outcome = DeviceFailure(srbDoneWithError, hostDataOverUnderrun);
            outcome.residual = static_cast<uint32_t>(underflow);
            return outcome;
        }
        return DeviceOutcome{};
    case SCSI_STATUS_CANCELLED:
    case SCSI_STATUS_TIMEOUT:
        return DeviceFailure(srbAborted, hostOk);
    case SCSI_STATUS_ERROR:
    case SCSI_STATUS_REDIRECT:
        return DeviceFailure(srbDoneWithError, hostPhaseSequenceFailure);
    default:
        break;
    }
    DeviceOutcome outcome = DeviceFailure(srbDoneWithError, hostOk);
    outcome.targetStatus = static_cast<TargetStatus>(status & 0xFE);
    outcome.residual = direction == directionIn ? static_cast<uint32_t>(underflow) : 0;
    if (outcome.targetStatus == targetCheckCondition) {
        outcome.sense = FixedSenseFrom(senseOf(segment));
    }
    return outcome;
}

IscsiDevice::IscsiDevice(std::string url, std::string initiatorName, IscsiCalls& calls)
    : url_(std::move(url)), initiatorName_(std::move(initiatorName)), calls_(calls)
{
}

IscsiDevice::~IscsiDevice() { dropSession(); }

void IscsiDevice::dropSession()
{
    if (context_ != nullptr) {
        iscsi_context* context = context_;
        context_ = nullptr;
        // Destroying the context cancels its tasks through onCommand.
        calls_.destroyContext(context);
    }
    if (task_ != nullptr) {
        scsi_free_scsi_task(task_);
        task_ = nullptr;
    }
    loggedIn_ = false;
}

void IscsiDevice::start(const DeviceRequest& request)
{
    request_ = request;
    attemptsLeft_ = kIscsiConnectAttempts;
    event_ = eventNone;
    if (loggedIn_) {
        issue();
    } else {
        beginConnect();
    }
}

void IscsiDevice::beginConnect()
{
    dropSession();
    --attemptsLeft_;
    deadline_ = ClockMonotonicMilliseconds() + kIscsiConnectMilliseconds;
    context_ = calls_.createContext(initiatorName_.c_str());
    if (context_ == nullptr) {
        finish(DeviceFailure(srbDoneWithError, hostSelectionTimeout));
        return;
    }
    std::string message;
    iscsi_url* url = parsedUrl(context_, url_, message);
    if (url == nullptr) {
        connectFailed();
        return;
    }
    lun_ = url->lun;
    iscsi_set_targetname(context_, url->target);
    iscsi_set_session_type(context_, ISCSI_SESSION_NORMAL);
    iscsi_set_header_digest(context_, ISCSI_HEADER_DIGEST_NONE_CRC32C);
    iscsi_set_noautoreconnect(context_, 1);
    if (url->user[0] != '\0') {
        iscsi_set_initiator_username_pwd(context_, url->user, url->passwd);
    }
    int queued = calls_.connect(context_, url->portal, onConnect, this);
    iscsi_destroy_url(url);
    phase_ = phaseConnecting;
    if (queued != 0) {
        connectFailed();
    }
}

void IscsiDevice::connectFailed()
{
    dropSession();
    if (attemptsLeft_ > 0) {
        beginConnect();
    } else {
        finish(DeviceFailure(srbDoneWithError, hostSelectionTimeout));
    }
}

void IscsiDevice::issue()
{
    phase_ = phaseRunning;
    if (request_.kind == deviceReset) {
        if (calls_.lunReset(context_, static_cast<uint32_t>(lun_), onReset, this) != 0) {
            connectFailed();
        }
        return;
    }
    size_t length = request_.data.size();
    int direction = length == 0                          ? SCSI_XFER_NONE
                    : request_.direction == directionIn  ? SCSI_XFER_READ
                    : request_.direction == directionOut ? SCSI_XFER_WRITE
                                                         : SCSI_XFER_NONE;
    if (direction == SCSI_XFER_NONE) {
        length = 0;
    }
    task_ = scsi_create_task(request_.cdbLength, request_.cdb.data(), direction, static_cast<int>(length));
    if (task_ == nullptr) {
        finish(DeviceFailure(srbDoneWithError, hostPhaseSequenceFailure));
        return;
    }
    iscsi_data out{};
    if (direction == SCSI_XFER_READ) {
        scsi_task_add_data_in_buffer(task_, static_cast<int>(length), request_.data.data());
    } else if (direction == SCSI_XFER_WRITE) {
        out.size = length;
        out.data = request_.data.data();
    }
    if (calls_.command(context_, lun_, task_, onCommand, direction == SCSI_XFER_WRITE ? &out : nullptr, this) != 0) {
        scsi_free_scsi_task(task_);
        task_ = nullptr;
        connectFailed();
    }
}

void IscsiDevice::finish(const DeviceOutcome& outcome)
{
    outcome_ = outcome;
    phase_ = phaseDone;
}

void IscsiDevice::onConnect(iscsi_context*, int status, void*, void* self)
{
    auto* device = static_cast<IscsiDevice*>(self);
    if (device->phase_ == phaseConnecting) {
        device->event_ = status == SCSI_STATUS_GOOD ? eventConnected : eventFailed;
    }
}

void IscsiDevice::onLogin(iscsi_context*, int status, void*, void* self)
{
    auto* device = static_cast<IscsiDevice*>(self);
    if (device->phase_ == phaseLoggingIn) {
        device->event_ = status == SCSI_STATUS_GOOD ? eventLoggedIn : eventFailed;
    }
}

void IscsiDevice::onCommand(iscsi_context*, int status, void*, void* self)
{
    auto* device = static_cast<IscsiDevice*>(self);
    scsi_task* task = device->task_;
    if (task == nullptr) {
        return;
    }
    size_t underflow = task->residual_status == SCSI_RESIDUAL_UNDERFLOW ? task->residual : 0;
    std::span<const uint8_t> segment;
    if (task->datain.data != nullptr && task->datain.size > 0) {
        segment = std::span<const uint8_t>(task->datain.data, static_cast<size_t>(task->datain.size));
    }
    device->outcome_ = IscsiOutcomeOf(status, underflow, device->request_.direction, segment);
    device->task_ = nullptr;
    scsi_free_scsi_task(task);
    // Nothing here cancels a task: libiscsi does when the session fails.
    bool lost = status == SCSI_STATUS_CANCELLED || status == SCSI_STATUS_ERROR;
    device->event_ = lost ? eventLost : eventFinished;
}

void IscsiDevice::onReset(iscsi_context*, int status, void* data, void* self)
{
    auto* device = static_cast<IscsiDevice*>(self);
    // The response code of the task management function: 0 done.
    bool done = status == SCSI_STATUS_GOOD && data != nullptr && *static_cast<uint32_t*>(data) == 0;
    device->outcome_ = done ? DeviceOutcome{} : DeviceFailure(srbDoneWithError, hostPhaseSequenceFailure);
    device->event_ = eventFinished;
}

void IscsiDevice::handleEvent()
{
    Event event = event_;
    event_ = eventNone;
    switch (event) {
    case eventConnected:
        // A portal that vanishes without closing the connection is found idle.
        calls_.keepAlive(context_, kKeepaliveIdleSeconds, kKeepaliveProbes, kKeepaliveIntervalSeconds);
        phase_ = phaseLoggingIn;
        if (calls_.login(context_, onLogin, this) != 0) {
            connectFailed();
        }
        break;
    case eventLoggedIn:
        loggedIn_ = true;
        issue();
        break;
    case eventFinished:
        phase_ = phaseDone;
        break;
    case eventFailed:
        connectFailed();
        break;
    case eventLost:
        sessionLost();
        break;
    case eventNone:
        break;
    }
}

void IscsiDevice::sessionLost()
{
    if (phase_ == phaseConnecting || phase_ == phaseLoggingIn) {
        connectFailed();
        return;
    }
    dropSession();
    finish(DeviceFailure(srbDoneWithError, hostSelectionTimeout));
}

bool IscsiDevice::poll(DeviceOutcome& outcome)
{
    if (phase_ != phaseDone && phase_ != phaseIdle && context_ != nullptr) {
        int serviced = calls_.service(context_);
        // An answer that came in before the session failed stands.
        bool answered = event_ == eventFinished;
        if (event_ != eventNone) {
            handleEvent();
        }
        if (serviced < 0 && !answered) {
            event_ = eventNone;
            sessionLost();
        } else if (serviced < 0) {
            dropSession();
        }
        if ((phase_ == phaseConnecting || phase_ == phaseLoggingIn) && ClockMonotonicMilliseconds() > deadline_) {
            connectFailed();
        }
    }
    if (phase_ != phaseDone) {
        return false;
    }
    outcome = outcome_;
    phase_ = phaseIdle;
    return true;
}

DeviceWait IscsiDevice::waitOn() const
{
    if (phase_ == phaseDone || phase_ == phaseIdle || context_ == nullptr) {
        return {};
    }
    return calls_.waitOn(context_);
}

void IscsiDevice::abandon()
{
    // The target may still answer the request: only a new session is sure
    // to write nothing more into the caller's buffer.
    if (phase_ != phaseIdle && phase_ != phaseDone) {
        dropSession();
    }
    phase_ = phaseIdle;
}

std::unique_ptr<ScsiDevice> OpenIscsiDevice(const std::string& url, std::string& message)
{
    iscsi_context* context = iscsi_create_context(kIscsiInitiatorName);
    if (context == nullptr) {
        message = "iSCSI: no memory for a context";
        return nullptr;
    }
    iscsi_url* parsed = parsedUrl(context, url, message);
    if (parsed != nullptr) {
        iscsi_destroy_url(parsed);
    }
    iscsi_destroy_context(context);
    return parsed == nullptr ? nullptr : std::make_unique<IscsiDevice>(url, kIscsiInitiatorName);
}
