#include "platform/aspi/sg/sysfs_scan.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The address of a SCSI device directory, "host:channel:target:lun".
struct ScsiAddress {
    int host = -1;
    int channel = -1;
    int target = -1;
    int lun = -1;
};

bool parseAddress(const std::string& name, ScsiAddress& address)
{
    int* parts[] = {&address.host, &address.channel, &address.target, &address.lun};
    const char* at = name.data();
    const char* end = name.data() + name.size();
    for (size_t i = 0; i < 4; ++i) {
        auto [next, error] = std::from_chars(at, end, *parts[i]);
        if (error != std::errc{} || *parts[i] < 0) {
            return false;
        }
        at = next;
        if (i < 3) {
            if (at == end || *at != ':') {
                return false;
            }
            ++at;
        }
    }
    return at == end;
}

std::string blockNameIn(const fs::path& deviceDir)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(deviceDir / "block", error)) {
        return "/dev/" + entry.path().filename().string();
    }
    return {};
}

fs::path genericClass(const std::string& root) { return fs::path(root) / "class" / "scsi_generic"; }

} // namespace

std::vector<SysfsDevice> SysfsScan(const std::string& root)
{
    std::vector<SysfsDevice> devices;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(genericClass(root), error)) {
        std::error_code linkError;
        fs::path deviceDir = fs::canonical(entry.path() / "device", linkError);
        ScsiAddress address;
        if (linkError || !parseAddress(deviceDir.filename().string(), address)) {
            continue;
        }
        if (address.channel != 0 || address.lun != 0 || address.target >= kSysfsTargetLimit) {
            continue;
        }
        devices.push_back(SysfsDevice{address.host, address.target, "/dev/" + entry.path().filename().string(),
                                      blockNameIn(deviceDir)});
    }
    std::sort(devices.begin(), devices.end(), [](const SysfsDevice& a, const SysfsDevice& b) {
        return a.host != b.host ? a.host < b.host : a.target < b.target;
    });
    return devices;
}

std::string SysfsBlockDeviceOf(const std::string& root, const std::string& sgPath)
{
    std::error_code error;
    fs::path deviceDir = fs::canonical(genericClass(root) / fs::path(sgPath).filename() / "device", error);
    return error ? std::string{} : blockNameIn(deviceDir);
}
