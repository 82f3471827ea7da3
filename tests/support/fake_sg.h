#pragma once

// A fake kernel behind the SCSI generic back end's system-call seam: file
// system nodes as stat shows them and what opening them answers, every
// request submitted, and the answers a test queues (or the fake gives
// itself, through answerer).

#include <fcntl.h>
#include <linux/major.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/aspi/sg/sg_device.h"
#include "platform/aspi/sg/sg_system.h"

inline constexpr int kHeaderBytes = sizeof(sg_io_hdr);

// What the fake kernel answers for one submitted request.
struct SgAnswer {
    uint8_t status = 0;
    uint16_t host = 0;
    uint16_t driver = 0;
    int resid = 0;
    std::vector<uint8_t> sense;
    std::vector<uint8_t> data;
    int bytes = kHeaderBytes;   // what the read answers
};

// A file system node as stat shows it, and what opening it answers.
struct FakeNode {
    mode_t mode = S_IFCHR | 0660;
    dev_t rdev = makedev(SCSI_GENERIC_MAJOR, 3);
    int readOnlyFd = 8;    // descriptor or -errno
    int readWriteFd = 9;
    int versionAnswer = 0;
    int version = 30536;
};

class FakeSg : public SgSystem {
public:
    std::map<std::string, FakeNode> nodes;
    std::map<int, FakeNode> shownByDescriptor;   // a node the descriptor shows in place of its path's
    std::vector<std::string> opened;
    std::vector<int> closed;
    std::vector<sg_io_hdr> submitted;
    std::vector<std::vector<uint8_t>> cdbs;
    std::vector<std::vector<uint8_t>> dataOut;
    int submitAnswer = kHeaderBytes;
    int resetAnswer = 0;
    int resets = 0;
    bool endless = false;   // always ready, with answers to no request
    // When set, each request submitted is answered at once with what it gives.
    std::function<SgAnswer(const std::vector<uint8_t>& cdb)> answerer;
    // Answers ready to be read: the index of the submitted request and what it gets.
    std::deque<std::pair<size_t, SgAnswer>> ready_;

    int statPath(const std::string& path, struct stat& info) override
    {
        auto it = nodes.find(path);
        return it == nodes.end() ? -ENOENT : show(it->second, info);
    }
    int statOpen(int fd, struct stat& info) override
    {
        auto shown = shownByDescriptor.find(fd);
        if (shown != shownByDescriptor.end()) {
            return show(shown->second, info);
        }
        return statPath(pathOf_.at(fd), info);
    }
    int open(const std::string& path, int flags) override
    {
        bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
        opened.push_back(path + (readOnly ? " ro" : " rw") + ((flags & O_EXCL) != 0 ? " excl" : ""));
        auto it = nodes.find(path);
        int fd = it == nodes.end() ? -ENOENT : readOnly ? it->second.readOnlyFd : it->second.readWriteFd;
        if (fd >= 0) {
            pathOf_[fd] = path;
        }
        return fd;
    }
    void close(int fd) override { closed.push_back(fd); }
    int version(int fd, int& version) override
    {
        const FakeNode& node = nodes.at(pathOf_.at(fd));
        version = node.version;
        return node.versionAnswer;
    }
    int submit(int, sg_io_hdr& header) override
    {
        if (submitAnswer != kHeaderBytes) {
            return submitAnswer;
        }
        submitted.push_back(header);
        cdbs.emplace_back(header.cmdp, header.cmdp + header.cmd_len);
        auto* data = static_cast<uint8_t*>(header.dxferp);
        dataOut.emplace_back(data, data + (header.dxfer_direction == SG_DXFER_TO_DEV ? header.dxfer_len : 0));
        if (answerer) {
            ready_.push_back({submitted.size() - 1, answerer(cdbs.back())});
        }
        return kHeaderBytes;
    }
    bool ready(int) override { return endless || !ready_.empty(); }
    int receive(int, sg_io_hdr& header) override
    {
        if (endless) {
            header.pack_id = 999;
            return kHeaderBytes;
        }
        if (ready_.empty()) {
            return -EAGAIN;
        }
        auto [index, answer] = ready_.front();
        ready_.pop_front();
        header = submitted[index];
        header.status = answer.status;
        header.host_status = answer.host;
        header.driver_status = answer.driver;
        header.resid = answer.resid;
        header.sb_len_wr = static_cast<unsigned char>(std::min<size_t>(answer.sense.size(), header.mx_sb_len));
        std::copy_n(answer.sense.begin(), header.sb_len_wr, static_cast<unsigned char*>(header.sbp));
        std::copy_n(answer.data.begin(), std::min<size_t>(answer.data.size(), header.dxfer_len),
                    static_cast<unsigned char*>(header.dxferp));
        return answer.bytes;
    }
    int resetDevice(int) override
    {
        ++resets;
        return resetAnswer;
    }

private:
    static int show(const FakeNode& node, struct stat& info)
    {
        info = {};
        info.st_mode = node.mode;
        info.st_rdev = node.rdev;
        return 0;
    }
    std::map<int, std::string> pathOf_;
};

// A base of a fixture whose bus holds a device of the fake: listed before
// the fixture, the fake outlives the bus.
struct FakeKernel {
    FakeSg sg;
};

// /dev/sg3 opened over the block device /dev/sdc, which holds a mounted
// file system (its exclusive open answers EBUSY), each request answered by
// answerer; nullptr when the device cannot be opened.
inline std::unique_ptr<ScsiDevice> FakeMountedDevice(FakeSg& sg,
                                                    std::function<SgAnswer(const std::vector<uint8_t>& cdb)> answerer)
{
    sg.nodes["/dev/sg3"] = FakeNode{};
    FakeNode block;
    block.mode = S_IFBLK | 0660;
    block.rdev = makedev(8, 32);
    block.readOnlyFd = -EBUSY;
    sg.nodes["/dev/sdc"] = block;
    sg.answerer = std::move(answerer);
    std::string message;
    return OpenSgDevice(sg, "/dev/sg3", "/dev/sdc", message);
}
