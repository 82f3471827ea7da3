#include "platform/aspi/sg/sg_system.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace {

int answer(ssize_t result) { return result < 0 ? -errno : static_cast<int>(result); }

class LinuxSg : public SgSystem {
public:
    int statPath(const std::string& path, struct stat& info) override { return answer(::stat(path.c_str(), &info)); }
    int statOpen(int fd, struct stat& info) override { return answer(::fstat(fd, &info)); }
    int open(const std::string& path, int flags) override { return answer(::open(path.c_str(), flags | O_CLOEXEC)); }
    void close(int fd) override { ::close(fd); }
    int version(int fd, int& version) override { return answer(::ioctl(fd, SG_GET_VERSION_NUM, &version)); }
    int submit(int fd, sg_io_hdr& header) override { return answer(::write(fd, &header, sizeof header)); }
    bool ready(int fd) override
    {
        pollfd one{fd, POLLIN, 0};
        return ::poll(&one, 1, 0) > 0 && (one.revents & (POLLIN | POLLERR | POLLHUP)) != 0;
    }
    int waitDescriptor(int fd) override { return fd; }
    int receive(int fd, sg_io_hdr& header) override { return answer(::read(fd, &header, sizeof header)); }
    int resetDevice(int fd) override
    {
        int what = SG_SCSI_RESET_DEVICE;
        return answer(::ioctl(fd, SG_SCSI_RESET, &what));
    }
};

} // namespace

SgSystem& LinuxSgSystem()
{
    static LinuxSg system;
    return system;
}
