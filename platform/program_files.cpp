#include "platform/program_files.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kConfigFolder = "zephalin";

bool isWritableDirectory(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           access(path.c_str(), W_OK | X_OK) == 0;
}

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// mkdir -p with mode 0700 for every directory it creates.
void makeDirectories(const std::string& path)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return;
        }
        if (slash == std::string::npos) {
            return;
        }
    }
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

} // namespace

std::string ProgramDirectory()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return ".";
    }
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string OptionFileDirectory(const std::string& programDirectory, const char* xdgConfigHome,
                                const char* home)
{
    if (isWritableDirectory(programDirectory)) {
        return programDirectory;
    }
    std::string base;
    if (isSet(xdgConfigHome) && xdgConfigHome[0] == '/') {
        base = xdgConfigHome;
    } else if (isSet(home)) {
        base = joinPath(home, ".config");
    } else {
        return programDirectory;
    }
    std::string directory = joinPath(base, kConfigFolder);
    makeDirectories(directory);
    return directory;
}

ProgramFiles ProgramFilesLocate()
{
    ProgramFiles files;
    files.programDirectory = ProgramDirectory();
    std::string optionDirectory = OptionFileDirectory(
        files.programDirectory, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    files.optionFile = joinPath(optionDirectory, kOptionFileName);
    files.helpFile = joinPath(files.programDirectory, kHelpFileName);
    return files;
}
