// Any sysfs tree of sg devices, built under a scratch root from the input,
// one device a line: "NAME [ADDRESS [BLOCK...]]". NAME is the entry under
// class/scsi_generic; its device link leads to devices/ADDRESS (left
// dangling when ADDRESS starts with '!'); each BLOCK is a directory under
// the device's block folder ("=" makes that folder a file). The scan lists
// only devices of the tree, in order, within the target IDs, and each one's
// block device is the one the single look-up finds.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/aspi/sg/sysfs_scan.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kLineLimit = 16;
constexpr size_t kNameLimit = 64;

// A single path component: no '/', no NUL, not "." or "..".
std::string componentOf(std::string_view token)
{
    std::string name(token.substr(0, kNameLimit));
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    return name == "." || name == ".." ? name + "_" : name;
}

std::vector<std::string> tokensOf(std::string_view line)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) {
            tokens.push_back(componentOf(line.substr(at, end - at)));
        }
        at = end + 1;
    }
    return tokens;
}

// Builds the tree; answers the sg paths and block paths it holds.
void build(const fs::path& root, std::string_view text, std::set<std::string>& sgPaths,
           std::set<std::string>& blockPaths)
{
    std::error_code error;
    fs::create_directories(root / "class" / "scsi_generic", error);
    size_t lines = 0;
    size_t at = 0;
    while (at < text.size() && lines++ < kLineLimit) {
        size_t end = std::min(text.find('\n', at), text.size());
        std::vector<std::string> tokens = tokensOf(text.substr(at, end - at));
        at = end + 1;
        if (tokens.empty()) {
            continue;
        }
        fs::path entry = root / "class" / "scsi_generic" / tokens[0];
        fs::create_directories(entry, error);
        sgPaths.insert("/dev/" + tokens[0]);
        if (tokens.size() < 2) {
            continue;
        }
        std::string address = tokens[1];
        bool dangling = address[0] == '!';
        fs::create_directory_symlink(fs::path("../../../devices") / address, entry / "device", error);
        fs::path device = root / "devices" / address;
        if (dangling) {
            continue;
        }
        fs::create_directories(device, error);
        for (size_t i = 2; i < tokens.size(); ++i) {
            if (tokens[i] == "=") {
                std::ofstream(device / "block") << "not a folder";
            } else {
                fs::create_directories(device / "block" / tokens[i], error);
                blockPaths.insert("/dev/" + tokens[i]);
            }
        }
    }
}

// A memory file system keeps a run quick where there is one.
fs::path scratchRoot()
{
    std::error_code error;
    fs::path base = fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                           : fs::temp_directory_path();
    return base / ("zeph-sysfs-fuzz-" + std::to_string(::getpid()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path root = scratchRoot();
    std::error_code error;
    fs::remove_all(root, error);
    std::set<std::string> sgPaths;
    std::set<std::string> blockPaths;
    build(root, std::string_view(reinterpret_cast<const char*>(data), size), sgPaths, blockPaths);

    std::vector<SysfsDevice> devices = SysfsScan(root.string());
    std::set<std::string> listed;
    for (size_t i = 0; i < devices.size(); ++i) {
        const SysfsDevice& found = devices[i];
        bool inOrder = i == 0 || devices[i - 1].host < found.host ||
                       (devices[i - 1].host == found.host && devices[i - 1].target <= found.target);
        if (!inOrder || found.host < 0 || found.target < 0 || found.target >= kSysfsTargetLimit ||
            sgPaths.count(found.sgPath) == 0 || !listed.insert(found.sgPath).second ||
            (!found.blockPath.empty() && blockPaths.count(found.blockPath) == 0) ||
            SysfsBlockDeviceOf(root.string(), found.sgPath) != found.blockPath) {
            __builtin_trap();
        }
    }
    for (const std::string& path : sgPaths) {
        std::string block = SysfsBlockDeviceOf(root.string(), path);
        if (!block.empty() && blockPaths.count(block) == 0) {
            __builtin_trap();
        }
    }
    fs::remove_all(root, error);
    return 0;
}
