#include <gtest/gtest.h>

#include "emulator/disk_model.h"
#include "tests/emulator/disk_fixture.h"

namespace {

// Page 08h's bytes in Mode Sense (6) data without block descriptors.
std::vector<uint8_t> CachingPage(DiskModel& disk, uint8_t control)
{
    DiskRun run = RunIn(disk, {0x1A, 0x08, static_cast<uint8_t>(control << 6 | 0x08), 0, 16, 0}, 16);
    EXPECT_EQ(run.answer.status, targetGood);
    return std::vector<uint8_t>(run.data.begin() + 4, run.data.begin() + 16);
}

const std::vector<uint8_t> kSelectCaching{0, 0, 0, 0, 0x08, 0x0A, 0x01, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};

TEST(DiskModePages, CurrentChangeableDefaultAndSavedValues)
{
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    const std::vector<uint8_t> defaults{0x88, 0x0A, 0x04, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(CachingPage(disk, 0), defaults);
    EXPECT_EQ(CachingPage(disk, 1),
              (std::vector<uint8_t>{0x88, 0x0A, 0x05, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(CachingPage(disk, 2), defaults);
    EXPECT_EQ(CachingPage(disk, 3), defaults);

    // Current only: write cache off, read cache off.
    ASSERT_EQ(RunOut(disk, {0x15, 0x10, 0, 0, 16, 0}, kSelectCaching).answer.status, targetGood);
    EXPECT_EQ(CachingPage(disk, 0)[2], 0x01);
    EXPECT_EQ(CachingPage(disk, 3)[2], 0x04);
    disk.reset();
    TakeAttention(disk);
    EXPECT_EQ(CachingPage(disk, 0)[2], 0x04);   // reset brings back the saved values

    // Saved too.
    ASSERT_EQ(RunOut(disk, {0x15, 0x11, 0, 0, 16, 0}, kSelectCaching).answer.status, targetGood);
    disk.powerOn();
    TakeAttention(disk);
    EXPECT_EQ(CachingPage(disk, 0)[2], 0x01);
    EXPECT_EQ(CachingPage(disk, 2)[2], 0x04);
}

TEST(DiskModePages, AllPagesComeInOrderWithPageZeroLast)
{
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    DiskRun run = RunIn(disk, {0x1A, 0x08, 0x3F, 0, 0xFF, 0}, 255);
    std::vector<uint8_t> codes;
    for (size_t offset = 4; offset < size_t{run.data[0]} + 1; offset += 2 + run.data[offset + 1])
        codes.push_back(run.data[offset] & 0x3F);
    EXPECT_EQ(codes, (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x07, 0x08, 0x0A, 0x00}));
}

TEST(DiskModePages, ADiskConfiguredWithoutDescriptorNeverReturnsOne)
{
    DiskConfig config = SmallDisk();
    config.modeBlockDescriptor = false;
    DiskModel disk(config);
    TakeAttention(disk);
    DiskRun run = RunIn(disk, {0x1A, 0x00, 0x08, 0, 0xFF, 0}, 255);
    EXPECT_EQ(run.data[3], 0);
    EXPECT_EQ(run.data[4], 0x88);   // the caching page, saveable, right after the header
    EXPECT_EQ(run.data[0], 3 + 2 + run.data[5]);
}

TEST(DiskModePages, RefusedSelectChangesNoPage)
{
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    // A valid caching page followed by a control page that changes a fixed bit.
    std::vector<uint8_t> list = kSelectCaching;
    list.insert(list.end(), {0x0A, 0x06, 0x00, 0x04, 0, 0, 0, 0});
    list[3] = 0;
    DiskRun run = RunOut(disk, {0x15, 0x10, 0, 0, static_cast<uint8_t>(list.size()), 0}, list);
    ASSERT_EQ(run.answer.status, targetCheckCondition);
    EXPECT_EQ(run.answer.sense[12], 0x26);
    EXPECT_EQ(run.answer.sense[17], 19);   // the control page's byte 3
    EXPECT_EQ(CachingPage(disk, 0)[2], 0x04);
}

} // namespace
