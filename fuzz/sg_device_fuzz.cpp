// The sg back end behind the bus manager with every system call answered
// from the input: the open probe, request writes, readiness, and whole,
// partial or failed reads of answers with any header fields, sense and
// data. Nothing is opened for writing or written unless it showed itself
// an sg device, every request completes within the manager's time-out,
// one completes good only after a whole answer to it was read, and the
// kernel side writes only into buffers the device still holds (ASan).

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <linux/major.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/aspi/bus_manager.h"
#include "platform/aspi/sg/sg_device.h"
#include "platform/clock.h"
#include "tests/support/execute_block.h"

namespace {

constexpr int kHeaderBytes = sizeof(sg_io_hdr);
constexpr int kProbeFd = 3;
constexpr int kDeviceFd = 4;
constexpr int kBlockFd = 5;
constexpr const char* kBlockPath = "/dev/sda";
constexpr uint32_t kDataLimit = 4096;

bool isGeneric(const struct stat& node) { return S_ISCHR(node.st_mode) && major(node.st_rdev) == SCSI_GENERIC_MAJOR; }

// A fuzzer byte that runs out reads as 0: zero answers are the good ones.
class FuzzSg : public SgSystem {
public:
    explicit FuzzSg(FuzzedDataProvider& input) : in_(input) {}

    int statPath(const std::string&, struct stat& info) override
    {
        if (in_.ConsumeBool()) {
            return -ENOENT;
        }
        named_ = nodeFromInput();
        info = named_;
        return 0;
    }
    int statOpen(int fd, struct stat& info) override
    {
        info = in_.ConsumeBool() ? nodeFromInput() : named_;
        bool same = isGeneric(info) && info.st_rdev == named_.st_rdev;
        if (fd == kProbeFd) {
            probeSame_ = same;
        } else if (fd == kDeviceFd) {
            deviceSame_ = same;
        }
        return 0;
    }
    int open(const std::string& path, int flags) override
    {
        bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
        if (!readOnly && !(isGeneric(named_) && versionAnswered_)) {
            __builtin_trap();   // opened for writing before the probe passed
        }
        if (in_.ConsumeBool()) {
            return path == kBlockPath && in_.ConsumeBool() ? -EBUSY : -EACCES;
        }
        return path == kBlockPath ? kBlockFd : readOnly ? kProbeFd : kDeviceFd;
    }
    void close(int fd) override { deviceClosed_ = deviceClosed_ || fd == kDeviceFd; }
    int version(int fd, int& version) override
    {
        if (fd != kProbeFd || !probeSame_) {
            __builtin_trap();   // asked a descriptor that is not the probed node
        }
        if (in_.ConsumeBool()) {
            return -ENOTTY;
        }
        version = in_.ConsumeBool() ? in_.ConsumeIntegral<int>() : 30536;
        versionAnswered_ = version >= 30000;
        return 0;
    }
    int submit(int fd, sg_io_hdr& header) override
    {
        if (fd != kDeviceFd || !deviceSame_ || deviceClosed_) {
            __builtin_trap();   // a request written to what was not identified
        }
        switch (in_.ConsumeIntegralInRange(0, 7)) {
        case 1:
            return 0;
        case 2:
            return in_.ConsumeIntegralInRange(1, kHeaderBytes - 1);
        case 3:
            return -ENODEV;
        case 4:
            return -ENOMEM;
        default:
            held_[header.pack_id] = header;
            lastPackId_ = header.pack_id;
            return kHeaderBytes;
        }
    }
    bool ready(int) override { return !held_.empty() || in_.ConsumeBool(); }
    int receive(int, sg_io_hdr& header) override
    {
        switch (in_.ConsumeIntegralInRange(0, 7)) {
        case 1:
            return -EAGAIN;
        case 2:
            return in_.ConsumeBool() ? -ENODEV : -EIO;
        case 3:
            return 0;
        case 4:
            header.pack_id = -1 - in_.ConsumeIntegral<uint16_t>();   // an answer to nothing sent
            return kHeaderBytes;
        default:
            return answerHeld(header);
        }
    }
    int resetDevice(int) override { return in_.ConsumeBool() ? -EIO : 0; }

    int lastPackId() const { return lastPackId_; }
    bool answeredWhole(int packId) const { return whole_.count(packId) != 0; }
    // The bytes the kernel side wrote as data of a request.
    const std::vector<uint8_t>& dataOf(int packId) { return data_[packId]; }

private:
    struct stat nodeFromInput()
    {
        static constexpr mode_t kKinds[] = {S_IFCHR, S_IFREG, S_IFBLK, S_IFIFO, S_IFDIR};
        struct stat node {};
        node.st_mode = kKinds[in_.ConsumeIntegralInRange<size_t>(0, std::size(kKinds) - 1)] | 0660;
        unsigned majorNumber = in_.ConsumeBool() ? in_.ConsumeIntegral<uint8_t>() : SCSI_GENERIC_MAJOR;
        node.st_rdev = makedev(majorNumber, in_.ConsumeIntegral<uint8_t>());
        return node;
    }

    // One of the requests the kernel holds, answered and given back.
    int answerHeld(sg_io_hdr& header)
    {
        if (held_.empty()) {
            return -EAGAIN;
        }
        auto it = std::next(held_.begin(), in_.ConsumeIntegralInRange<size_t>(0, held_.size() - 1));
        sg_io_hdr sent = it->second;
        held_.erase(it);
        size_t senseBytes = std::min<size_t>(in_.ConsumeIntegral<uint8_t>(), sent.mx_sb_len);
        std::vector<uint8_t> sense = in_.ConsumeBytes<uint8_t>(senseBytes);
        std::copy(sense.begin(), sense.end(), static_cast<uint8_t*>(sent.sbp));
        std::vector<uint8_t>& data = data_[sent.pack_id];
        if (sent.dxfer_direction == SG_DXFER_FROM_DEV) {
            data = in_.ConsumeBytes<uint8_t>(in_.ConsumeIntegralInRange<size_t>(0, sent.dxfer_len));
            std::copy(data.begin(), data.end(), static_cast<uint8_t*>(sent.dxferp));
        }
        header = sent;
        header.status = in_.ConsumeIntegral<uint8_t>();
        header.host_status = in_.ConsumeIntegral<uint16_t>();
        header.driver_status = in_.ConsumeIntegral<uint16_t>();
        header.resid = in_.ConsumeIntegral<int>();
        header.sb_len_wr = in_.ConsumeIntegral<uint8_t>();
        if (in_.ConsumeBool()) {
            return in_.ConsumeIntegralInRange(0, kHeaderBytes - 1);
        }
        whole_.insert(sent.pack_id);
        return kHeaderBytes;
    }

    FuzzedDataProvider& in_;
    struct stat named_ {};
    bool probeSame_ = false;
    bool versionAnswered_ = false;
    bool deviceSame_ = false;
    bool deviceClosed_ = false;
    std::map<int, sg_io_hdr> held_;   // by pack id: what the kernel still holds
    std::set<int> whole_;
    std::map<int, std::vector<uint8_t>> data_;
    int lastPackId_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    static TestClock clock;
    clock.setAutoAdvance(250);
    ClockInstall(&clock);

    FuzzSg sg(input);
    std::string message;
    std::unique_ptr<ScsiDevice> device = OpenSgDevice(sg, "/dev/sg0", input.ConsumeBool() ? kBlockPath : "", message);
    if (device == nullptr) {
        if (message.empty()) {
            __builtin_trap();
        }
        ClockInstall(nullptr);
        return 0;
    }
    BusManager bus;
    bus.addAdapter();
    bus.setTimeouts(BusTimeouts{5000, 20000, 10000});
    bus.attach(0, 0, std::move(device));

    for (int request = 0; request < 32 && input.remaining_bytes() > 0; ++request) {
        static constexpr uint8_t kCdbLengths[] = {6, 10, 12};
        static constexpr DirectionCode kDirections[] = {directionIn, directionOut, directionNone};
        uint8_t cdbLength = kCdbLengths[input.ConsumeIntegralInRange<size_t>(0, std::size(kCdbLengths) - 1)];
        std::vector<uint8_t> cdb = input.ConsumeBytes<uint8_t>(cdbLength);
        cdb.resize(cdbLength);
        DirectionCode direction = kDirections[input.ConsumeIntegralInRange<size_t>(0, std::size(kDirections) - 1)];
        uint32_t length = input.ConsumeIntegralInRange<uint32_t>(0, kDataLimit);
        std::vector<uint8_t> block = executeBlock(cdb, direction, length, 0);
        bool reset = input.ConsumeIntegralInRange(0, 15) == 15;
        if (reset) {
            block[srb::kCommand] = srbResetDevice;
        }
        std::vector<uint8_t> buffer(length, 0xC3);
        int before = sg.lastPackId();
        bus.send(block, buffer);
        for (int turn = 0; block[srb::kStatus] == srbPending; ++turn) {
            if (turn > 200) {
                __builtin_trap();   // outlived the manager's time-out
            }
            bus.poll();
        }
        if (block[srb::kStatus] != srbDone || reset) {
            continue;
        }
        int packId = sg.lastPackId();
        if (packId == before || !sg.answeredWhole(packId)) {
            __builtin_trap();   // good without a whole answer
        }
        const std::vector<uint8_t>& answered = sg.dataOf(packId);
        if (direction == directionIn && !std::equal(answered.begin(), answered.end(), buffer.begin())) {
            __builtin_trap();   // the answer's data did not reach the caller
        }
    }
    ClockInstall(nullptr);
    return 0;
}
