#include "platform/file_replace.h"

#include <cerrno>
#include <csignal>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    ~Descriptor()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Holds back the signals that end the program for a scope: one that comes
// meanwhile acts when the scope ends, so it never leaves a file half made.
struct EndingSignalsHeld {
    sigset_t previous{};
    EndingSignalsHeld()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
            sigaddset(&ending, number);
        }
        pthread_sigmask(SIG_BLOCK, &ending, &previous);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// The rename is made durable by flushing the directory that holds it.
void syncDirectory(const std::string& directory)
{
    Descriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) {
        fsync(dir.fd);
    }
}

} // namespace

ResultCode FileReadWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    Descriptor file(RegularFileOpenDescriptor(path));
    struct stat info {};
    if (file.fd < 0 || fstat(file.fd, &info) != 0) {
        return rcFailed;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return rcFailed;
    }
    try {
        bytes.resize(static_cast<size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    // A file that shrank while it was read is taken as far as it went.
    bytes.resize(done);
    return rcOk;
}

ResultCode FileReplaceAtomically(const std::string& path, std::span<const uint8_t> bytes)
{
    // A device, FIFO or folder of that name is never replaced.
    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return rcFailed;
    }
    EndingSignalsHeld held;
    std::string temporary = path + ".XXXXXX";
    Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.fd < 0) {
        return rcFailed;
    }
    // The new file keeps the mode of the one it replaces.
    mode_t mode = exists ? (old.st_mode & 07777) : 0644;
    bool written = fchmod(file.fd, mode) == 0 && writeAll(file.fd, bytes) && fsync(file.fd) == 0;
    written = close(file.fd) == 0 && written;
    file.fd = -1;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return rcFailed;
    }
    syncDirectory(directoryOf(path));
    return rcOk;
}

ResultCode FileReplaceAtomically(const std::string& path, std::string_view text)
{
    return FileReplaceAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}
