#include "platform/scratch_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char* kDefaultFolder = "/tmp";
constexpr const char* kDiskFolder = "/var/tmp";

bool InMemory(const std::string& folder)
{
    struct statfs system {};
    return statfs(folder.c_str(), &system) == 0 &&
           (system.f_type == TMPFS_MAGIC || system.f_type == static_cast<decltype(system.f_type)>(RAMFS_MAGIC));
}

// A file without a name in the folder: O_TMPFILE where the file system has
// it, else a unique name removed at once.
int OpenNameless(const std::string& folder)
{
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) {
        return descriptor;
    }
    std::string name = folder + "/zephalin-XXXXXX";
    descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0) {
        ::unlink(name.c_str());
    }
    return descriptor;
}

} // namespace

std::string ScratchFolder()
{
    const char* given = std::getenv("TMPDIR");
    std::string folder = given != nullptr && *given != '\0' ? given : kDefaultFolder;
    return InMemory(folder) ? kDiskFolder : folder;
}

ScratchFile::~ScratchFile()
{
    clear();
}

bool ScratchFile::open()
{
    if (descriptor_ < 0) {
        descriptor_ = OpenNameless(ScratchFolder());
    }
    return descriptor_ >= 0;
}

bool ScratchFile::read(uint64_t offset, std::span<uint8_t> bytes) const
{
    size_t done = 0;
    while (descriptor_ >= 0 && done < bytes.size()) {
        const ssize_t got = ::pread(descriptor_, bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(done), bytes.end(), 0);
    return true;
}

bool ScratchFile::write(uint64_t offset, std::span<const uint8_t> bytes)
{
    if (!open()) {
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

uint64_t ScratchFile::size() const
{
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) {
        return 0;
    }
    return static_cast<uint64_t>(status.st_size);
}

void ScratchFile::clear()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}
