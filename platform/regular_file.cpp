#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The descriptor when it is a regular file, made blocking; -1 (closed) otherwise.
int RegularOnly(int fd)
{
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

FileHandle StreamOf(int fd, const char* mode)
{
    if (fd < 0) {
        return nullptr;
    }
    FileHandle file(fdopen(fd, mode));
    if (!file) {
        close(fd);
    }
    return file;
}

} // namespace

int RegularFileOpenDescriptor(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO with no writer returns at once.
    return RegularOnly(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

FileHandle RegularFileOpen(const std::string& path)
{
    return StreamOf(RegularFileOpenDescriptor(path), "rb");
}

FileHandle RegularFileWrite(const std::string& path, bool append)
{
    // Emptied only once it is known to be a regular file.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : 0);
    int fd = RegularOnly(open(path.c_str(), flags, 0666));
    if (fd >= 0 && !append && ftruncate(fd, 0) != 0) {
        close(fd);
        fd = -1;
    }
    return StreamOf(fd, append ? "ab" : "wb");
}
