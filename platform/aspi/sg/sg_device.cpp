#include "platform/aspi/sg/sg_device.h"

#include <fcntl.h>
#include <linux/major.h>
#include <poll.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/aspi/sg/read_only_device.h"
#include "platform/aspi/sense_format.h"

namespace {

// Linux host byte (DID_*) and driver byte (DRIVER_*) values.
enum LinuxHostStatus : uint16_t {
    linuxHostOk = 0x00,
    linuxHostNoConnect = 0x01,
    linuxHostBusBusy = 0x02,
    linuxHostTimeOut = 0x03,
    linuxHostBadTarget = 0x04,
    linuxHostAbort = 0x05,
};

enum LinuxDriverStatus : uint16_t {
    linuxDriverOk = 0x00,
    linuxDriverTimeout = 0x06,
    linuxDriverSense = 0x08,
    linuxDriverMask = 0x0F,
};

// What a Linux host byte becomes; host bytes not listed are other errors.
struct HostMapping {
    uint16_t linux;
    SrbStatus completion;
    HostAdapterStatus host;
};

constexpr HostMapping kHostMappings[] = {
    {linuxHostNoConnect, srbDoneWithError, hostSelectionTimeout},
    {linuxHostBadTarget, srbDoneWithError, hostSelectionTimeout},
    {linuxHostBusBusy, srbDoneWithError, hostUnexpectedBusFree},
    {linuxHostTimeOut, srbAborted, hostOk},
    {linuxHostAbort, srbAborted, hostOk},
};

// A failed system call on the device, or one that moved only part of a
// request or answer: gone (11h) or some other fault (14h).
DeviceOutcome systemFailure(int error)
{
    bool gone = error == -ENODEV || error == -ENXIO || error == -EBADF;
    return DeviceFailure(srbDoneWithError, gone ? hostSelectionTimeout : hostPhaseSequenceFailure);
}

int sgDirection(DirectionCode direction, size_t length)
{
    if (length == 0) {
        return SG_DXFER_NONE;
    }
    return direction == directionOut ? SG_DXFER_TO_DEV : direction == directionIn ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
}

// The sg driver's version 3 and later take sg_io_hdr requests by write and read.
constexpr int kSgInterfaceVersion = 30000;

constexpr int kSgHeaderBytes = static_cast<int>(sizeof(sg_io_hdr));

bool isGenericNode(const struct stat& info)
{
    return S_ISCHR(info.st_mode) && major(info.st_rdev) == SCSI_GENERIC_MAJOR;
}

// True when fd is open on the device node the path named.
bool opensNode(SgSystem& system, int fd, dev_t node)
{
    struct stat info {};
    return system.statOpen(fd, info) == 0 && isGenericNode(info) && info.st_rdev == node;
}

std::string notGeneric(const std::string& path) { return path + " is not a SCSI generic device (/dev/sgN)"; }

std::string failedCall(const std::string& path, int error) { return path + ": " + std::strerror(-error); }

int refused(std::string& message, std::string why)
{
    message = std::move(why);
    return -1;
}

// The read/write descriptor of the SCSI generic device at path, or -1 with
// a message. Only a node with the sg driver's major is opened at all, and
// read-only until its driver has answered.
int openGeneric(SgSystem& system, const std::string& path, std::string& message)
{
    struct stat named {};
    int result = system.statPath(path, named);
    if (result < 0) {
        return refused(message, failedCall(path, result));
    }
    if (!isGenericNode(named)) {
        return refused(message, notGeneric(path));
    }
    int probe = system.open(path, O_RDONLY | O_NONBLOCK);
    if (probe < 0) {
        return refused(message, failedCall(path, probe));
    }
    int version = 0;
    bool answers = opensNode(system, probe, named.st_rdev) && system.version(probe, version) == 0 &&
                   version >= kSgInterfaceVersion;
    system.close(probe);
    if (!answers) {
        return refused(message, notGeneric(path));
    }
    int fd = system.open(path, O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        return refused(message, failedCall(path, fd));
    }
    if (!opensNode(system, fd, named.st_rdev)) {
        system.close(fd);
        return refused(message, notGeneric(path));
    }
    return fd;
}

} // namespace

DeviceOutcome SgOutcomeOf(const sg_io_hdr& answer, DirectionCode direction, std::span<const uint8_t> sense)
{
    for (const HostMapping& mapping : kHostMappings) {
        if (mapping.linux == answer.host_status) {
            return DeviceFailure(mapping.completion, mapping.host);
        }
    }
    if (answer.host_status != linuxHostOk) {
        return DeviceFailure(srbDoneWithError, hostPhaseSequenceFailure);
    }
    uint16_t driver = answer.driver_status & linuxDriverMask;
    if (driver == linuxDriverTimeout) {
        return DeviceFailure(srbAborted, hostOk);
    }
    const uint32_t residual = direction == directionIn && answer.resid > 0 ? static_cast<uint32_t>(answer.resid) : 0;
    uint8_t status = answer.status & 0xFE;
    if (status != targetGood) {
        DeviceOutcome outcome = DeviceFailure(srbDoneWithError, hostOk);
        outcome.targetStatus = static_cast<TargetStatus>(status);
        outcome.residual = residual;
        if (status == targetCheckCondition) {
            outcome.sense = FixedSenseFrom(sense.first(std::min<size_t>(answer.sb_len_wr, sense.size())));
        }
        return outcome;
    }
    if (driver != linuxDriverOk && driver != linuxDriverSense) {
        return DeviceFailure(srbDoneWithError, hostPhaseSequenceFailure);
    }
    if (residual > 0) {
        DeviceOutcome outcome = DeviceFailure(srbDoneWithError, hostDataOverUnderrun);
        outcome.residual = residual;
        return outcome;
    }
    return DeviceOutcome{};
}

SgDevice::SgDevice(SgSystem& system, int fd) : system_(system), fd_(fd) {}

SgDevice::~SgDevice() { system_.close(fd_); }

void SgDevice::start(const DeviceRequest& request)
{
    hasCurrent_ = true;
    currentInFlight_ = false;
    if (request.kind == deviceReset) {
        int result = system_.resetDevice(fd_);
        immediate_ = result == 0 ? DeviceOutcome{} : systemFailure(result);
        return;
    }
    auto slot = std::make_unique<InFlight>();
    slot->packId = nextPackId_++;
    slot->direction = request.direction;
    slot->callerData = request.data;
    std::copy_n(request.cdb.begin(), std::min<size_t>(request.cdbLength, slot->cdb.size()), slot->cdb.begin());
    slot->buffer.assign(request.data.begin(), request.data.end());

    sg_io_hdr header{};
    header.interface_id = 'S';
    header.dxfer_direction = sgDirection(request.direction, slot->buffer.size());
    header.cmd_len = request.cdbLength;
    header.mx_sb_len = static_cast<unsigned char>(slot->sense.size());
    header.dxfer_len = static_cast<unsigned>(slot->buffer.size());
    header.dxferp = slot->buffer.empty() ? nullptr : slot->buffer.data();
    header.cmdp = slot->cdb.data();
    header.sbp = slot->sense.data();
    header.timeout = static_cast<unsigned>(std::clamp<int64_t>(request.timeoutMilliseconds, 0, UINT_MAX));
    header.pack_id = slot->packId;

    int result = system_.submit(fd_, header);
    if (result != kSgHeaderBytes) {
        immediate_ = systemFailure(result);
        return;
    }
    inFlight_.push_back(std::move(slot));
    currentInFlight_ = true;
}

void SgDevice::finish(const InFlight& request, const sg_io_hdr& answer, DeviceOutcome& outcome)
{
    outcome = SgOutcomeOf(answer, request.direction, request.sense);
    if (request.direction == directionIn) {
        std::copy(request.buffer.begin(), request.buffer.end(), request.callerData.begin());
    }
}

void SgDevice::failCurrent(const DeviceOutcome& failure, DeviceOutcome& outcome)
{
    abandon();
    outcome = failure;
}

bool SgDevice::poll(DeviceOutcome& outcome)
{
    if (!hasCurrent_) {
        return false;
    }
    if (!currentInFlight_) {
        outcome = immediate_;
        hasCurrent_ = false;
        return true;
    }
    // Every answer is one of the requests in flight: a turn reads no more
    // than there are, so a device that answers without end cannot hold the
    // caller here past the bus manager's time-out.
    size_t reads = inFlight_.size();
    while (reads-- > 0 && system_.ready(fd_)) {
        sg_io_hdr answer{};
        answer.interface_id = 'S';
        int result = system_.receive(fd_, answer);
        if (result == -EAGAIN) {
            break;
        }
        if (result != kSgHeaderBytes) {
            // A failed read, or part of an answer, names no request for
            // certain: the current one fails.
            failCurrent(systemFailure(result), outcome);
            return true;
        }
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                               [&](const auto& slot) { return slot->packId == answer.pack_id; });
        if (it == inFlight_.end()) {
            continue;
        }
        std::unique_ptr<InFlight> slot = std::move(*it);
        inFlight_.erase(it);
        if (!slot->abandoned) {
            hasCurrent_ = false;
            finish(*slot, answer, outcome);
            return true;
        }
    }
    return false;
}

DeviceWait SgDevice::waitOn() const
{
    if (!hasCurrent_ || !currentInFlight_) {
        return {};
    }
    return DeviceWait{system_.waitDescriptor(fd_), POLLIN};
}

void SgDevice::abandon()
{
    if (currentInFlight_ && !inFlight_.empty()) {
        inFlight_.back()->abandoned = true;
    }
    hasCurrent_ = false;
    currentInFlight_ = false;
}

std::unique_ptr<ScsiDevice> OpenSgDevice(SgSystem& system, const std::string& path,
                                         const std::string& blockDevice, std::string& message)
{
    int fd = openGeneric(system, path, message);
    if (fd < 0) {
        return nullptr;
    }
    std::unique_ptr<ScsiDevice> device = std::make_unique<SgDevice>(system, fd);
    if (blockDevice.empty()) {
        return device;
    }
    // A block device that holds a mounted file system, or that someone has
    // open exclusively, refuses an exclusive open with EBUSY.
    int probe = system.open(blockDevice, O_RDONLY | O_EXCL | O_NONBLOCK);
    if (probe >= 0) {
        system.close(probe);
        return device;
    }
    if (probe == -EBUSY) {
        return std::make_unique<ReadOnlyDevice>(std::move(device));
    }
    return device;
}
