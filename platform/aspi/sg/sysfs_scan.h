#pragma once

// Discovery of the Linux SCSI devices through sysfs, for a run without a
// bus description file: host adapter n is SCSI host n, the target ID is the
// device's target on channel 0, logical unit 0.

#include <string>
#include <vector>

struct SysfsDevice {
    int host = 0;
    int target = 0;
    std::string sgPath;        // /dev/sgN
    std::string blockPath;     // /dev/sdX, or empty when the device has no block device
};

constexpr const char* kSysfsRoot = "/sys";
constexpr int kSysfsTargetLimit = 16;   // target IDs 0-15

// The devices under root (normally "/sys"), sorted by host and target.
std::vector<SysfsDevice> SysfsScan(const std::string& root);

// The block device over the same drive as an sg device path, or empty.
std::string SysfsBlockDeviceOf(const std::string& root, const std::string& sgPath);
