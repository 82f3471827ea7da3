#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/aspi/sg/sysfs_scan.h"

namespace fs = std::filesystem;

namespace {

class FakeSysfs : public ::testing::Test {
protected:
    fs::path root;

    void SetUp() override
    {
        root = fs::temp_directory_path() / ("zeph-sysfs-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "class" / "scsi_generic");
    }
    void TearDown() override { fs::remove_all(root); }

    // An sg device whose SCSI device directory is named address.
    void addGeneric(const std::string& sg, const std::string& address, const std::string& block = "")
    {
        fs::path device = root / "devices" / "pci0" / address;
        fs::create_directories(device);
        if (!block.empty()) {
            fs::create_directories(device / "block" / block);
        }
        fs::path entry = root / "class" / "scsi_generic" / sg;
        fs::create_directories(entry);
        fs::create_directory_symlink(fs::path("../../../devices/pci0") / address, entry / "device");
    }
};

TEST_F(FakeSysfs, ListsChannelZeroLunZeroByHostAndTarget)
{
    addGeneric("sg0", "2:0:5:0");
    addGeneric("sg1", "0:0:2:0", "sda");
    addGeneric("sg2", "0:1:0:0", "sdb");   // another channel
    addGeneric("sg3", "0:0:3:1", "sdc");   // another logical unit
    addGeneric("sg4", "0:0:16:0", "sdd");  // beyond ID 15
    addGeneric("sg5", "0:0:4", "sde");     // not an address
    addGeneric("sg6", "0:0:1:0", "sdf");
    fs::create_directories(root / "class" / "scsi_generic" / "sg7");   // no device link

    std::vector<SysfsDevice> devices = SysfsScan(root.string());
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].host, 0);
    EXPECT_EQ(devices[0].target, 1);
    EXPECT_EQ(devices[0].sgPath, "/dev/sg6");
    EXPECT_EQ(devices[0].blockPath, "/dev/sdf");
    EXPECT_EQ(devices[1].target, 2);
    EXPECT_EQ(devices[1].sgPath, "/dev/sg1");
    EXPECT_EQ(devices[2].host, 2);
    EXPECT_EQ(devices[2].target, 5);
    EXPECT_EQ(devices[2].blockPath, "");
}

TEST_F(FakeSysfs, BlockDeviceOfAnSgPath)
{
    addGeneric("sg1", "0:0:2:0", "sda");
    addGeneric("sg2", "1:0:0:0");
    EXPECT_EQ(SysfsBlockDeviceOf(root.string(), "/dev/sg1"), "/dev/sda");
    EXPECT_EQ(SysfsBlockDeviceOf(root.string(), "/dev/sg2"), "");
    EXPECT_EQ(SysfsBlockDeviceOf(root.string(), "/dev/sg9"), "");
}

TEST(Sysfs, MissingTreeGivesNoDevices)
{
    EXPECT_TRUE(SysfsScan("/nonexistent-zeph-sysfs").empty());
}

} // namespace
