#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int RegularFileOpenDescriptor(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO with no writer returns at once.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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

FileHandle RegularFileOpen(const std::string& path)
{
    const int fd = RegularFileOpenDescriptor(path);
    if (fd < 0) {
        return nullptr;
    }
    FileHandle file(fdopen(fd, "rb"));
    if (!file) {
        close(fd);
    }
    return file;
}
