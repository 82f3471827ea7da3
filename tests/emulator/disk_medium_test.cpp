#include <gtest/gtest.h>

#include "emulator/disk_model.h"
#include "emulator/sparse_medium.h"
#include "tests/emulator/disk_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/tmpdir_scope.h"

namespace {

std::vector<uint8_t> Read10(uint32_t lba, uint16_t count)
{
    return {0x28, 0, static_cast<uint8_t>(lba >> 24), static_cast<uint8_t>(lba >> 16), static_cast<uint8_t>(lba >> 8),
            static_cast<uint8_t>(lba), 0, static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count), 0};
}

std::vector<uint8_t> WithOpcode(std::vector<uint8_t> cdb, uint8_t opcode, uint8_t flags = 0)
{
    cdb[0] = opcode;
    cdb[1] = flags;
    return cdb;
}

TEST(DiskMedium, UnwrittenBlocksReadAsTheirLbaOverAndOver)
{
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    DiskRun run = RunIn(disk, Read10(0x0102, 2), 1024);
    ASSERT_EQ(run.answer.status, targetGood);
    EXPECT_EQ(run.answer.transferred, 1024u);
    for (size_t i = 0; i < 512; i += 4) {
        EXPECT_EQ(run.data[i + 2], 0x01) << i;
        EXPECT_EQ(run.data[i + 3], 0x02) << i;
        EXPECT_EQ(run.data[512 + i + 3], 0x03) << i;
    }
}

TEST(DiskMedium, ThePatternIsTheLbaBigEndianOverAndOverAtAnyLength)
{
    for (size_t length : {0u, 1u, 3u, 4u, 5u, 512u, 522u, 4099u}) {
        std::vector<uint8_t> block(length, 0xEE);
        MediumPattern(0x8A0B0C0D, block);
        const uint8_t word[4] = {0x8A, 0x0B, 0x0C, 0x0D};
        for (size_t i = 0; i < length; ++i)
            ASSERT_EQ(block[i], word[i % 4]) << length << " at " << i;
    }
}

TEST(DiskMedium, WrittenBlocksReadBackAndVerify)
{
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    std::vector<uint8_t> data(1024);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(10, 2), 0x2A), data).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, Read10(10, 2), 1024).data, data);
    EXPECT_EQ(RunOut(disk, WithOpcode(Read10(10, 2), 0x2F, 0x02), data).answer.status, targetGood);

    std::vector<uint8_t> other = data;
    other[600] ^= 0xFF;
    DiskRun miscompare = RunOut(disk, WithOpcode(Read10(10, 2), 0x2F, 0x02), other);
    ASSERT_EQ(miscompare.answer.status, targetCheckCondition);
    EXPECT_EQ(SenseKeyOf(miscompare.answer.sense), 0x0E);
    EXPECT_EQ(miscompare.answer.sense[0], 0xF0);   // information valid: the block that differs
    EXPECT_EQ(miscompare.answer.sense[6], 11);
}

TEST(DiskMedium, WriteSameFillsTheRangeAndLeavesTheRest)
{
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    std::vector<uint8_t> block(512, 0x5A);
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(100, 0), 0x41), block).answer.status, targetGood);   // 100 to the end
    EXPECT_EQ(RunIn(disk, Read10(999, 1), 512).data, block);
    EXPECT_EQ(RunIn(disk, Read10(99, 1), 512).data[3], 99);

    std::vector<uint8_t> one(512, 0x11);
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(500, 1), 0x2A), one).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, Read10(500, 1), 512).data, one);
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(400, 200), 0x41), std::vector<uint8_t>(512, 0x22)).answer.status,
              targetGood);
    EXPECT_EQ(RunIn(disk, Read10(500, 1), 512).data[0], 0x22);
    EXPECT_EQ(RunIn(disk, Read10(600, 1), 512).data[0], 0x5A);
}

// One read across the pattern, a Write Same extent and written blocks, and
// across the windows the written map is read in (32768 blocks each).
TEST(DiskMedium, AReadAcrossWrittenFilledAndUnwrittenBlocksGetsEachRight)
{
    DiskConfig config = SmallDisk();
    config.blockCount = 70000;
    DiskModel disk(config);
    TakeAttention(disk);
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(32760, 6), 0x41), std::vector<uint8_t>(512, 0x5A)).answer.status,
              targetGood);
    std::vector<uint8_t> written(3 * 512);
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<uint8_t>(i * 13 + i / 512);
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(32767, 3), 0x2A), written).answer.status, targetGood);

    const uint16_t count = 40000;
    std::vector<uint8_t> expected(size_t{count} * 512);
    for (uint32_t lba = 0; lba < count; ++lba)
        MediumPattern(lba, std::span(expected).subspan(lba * 512, 512));
    std::fill_n(expected.begin() + 32760 * 512, 6 * 512, 0x5A);
    std::copy(written.begin(), written.end(), expected.begin() + 32767 * 512);
    DiskRun run = RunIn(disk, Read10(0, count), expected.size());
    ASSERT_EQ(run.answer.status, targetGood);
    EXPECT_TRUE(run.data == expected);
}

TEST(DiskMedium, WritesTheScratchFolderCannotHoldFailWithAWriteFault)
{
    ScratchDirectory folder;
    TmpdirScope scope(folder.file("missing"));
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    DiskRun write = RunOut(disk, WithOpcode(Read10(10, 2), 0x2A), std::vector<uint8_t>(1024, 0x33));
    ASSERT_EQ(write.answer.status, targetCheckCondition);
    EXPECT_EQ(SenseKeyOf(write.answer.sense), 0x03);
    EXPECT_EQ(write.answer.sense[12], 0x0C);
    EXPECT_EQ(write.answer.sense[6], 10);   // information: the first block
    EXPECT_EQ(RunIn(disk, Read10(10, 1), 512).data[3], 10);   // still the pattern
    // Write Same needs no scratch file while nothing was written.
    EXPECT_EQ(RunOut(disk, WithOpcode(Read10(0, 0), 0x41), std::vector<uint8_t>(512, 0x44)).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, Read10(10, 1), 512).data[3], 0x44);
}

TEST(DiskMedium, FormatTakesTheSelectedBlockLengthAndForgetsTheData)
{
    DiskModel disk(SmallDisk());
    TakeAttention(disk);
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(0, 1), 0x2A), std::vector<uint8_t>(512, 0x77)).answer.status,
              targetGood);
    // Block descriptor: keep the count, 520-byte blocks.
    ASSERT_EQ(RunOut(disk, {0x15, 0x10, 0, 0, 12, 0}, {0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0x02, 0x08}).answer.status,
              targetGood);
    EXPECT_EQ(RunIn(disk, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8).data,
              (std::vector<uint8_t>{0, 0, 0x03, 0xE7, 0, 0, 0x02, 0x00}));   // not before the format
    ASSERT_EQ(RunOut(disk, {0x04, 0x10, 0, 0, 0, 0}, {0, 0, 0, 0}).answer.status, targetGood);
    // 1000 blocks of 512 bytes hold 984 of 520.
    EXPECT_EQ(RunIn(disk, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8).data,
              (std::vector<uint8_t>{0, 0, 0x03, 0xD7, 0, 0, 0x02, 0x08}));
    DiskRun block = RunIn(disk, Read10(0, 1), 520);
    EXPECT_EQ(block.answer.transferred, 520u);
    EXPECT_EQ(block.data[0], 0x00);
    // The format page follows: data bytes per sector at page bytes 12 and 13.
    DiskRun page = RunIn(disk, {0x1A, 0x08, 0x03, 0, 0xFF, 0}, 255);
    EXPECT_EQ(page.data[4 + 12], 0x02);
    EXPECT_EQ(page.data[4 + 13], 0x08);
}

TEST(DiskMedium, TranslatesBetweenBlocksAndPhysicalSectors)
{
    DiskModel disk(SmallDisk());   // 2 heads, 50 sectors a track
    TakeAttention(disk);
    std::vector<uint8_t> fromLba{0x40, 0, 0, 0x0A, 0, 5, 0, 0, 0x00, 0xEB, 0, 0, 0, 0};   // LBA 235
    ASSERT_EQ(RunOut(disk, {0x1D, 0x10, 0, 0, 14, 0}, fromLba).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, {0x1C, 0, 0, 0, 14, 0}, 14).data,
              (std::vector<uint8_t>{0x40, 0, 0, 0x0A, 0, 5, 0, 0, 2, 0, 0, 0, 0, 35}));
    std::vector<uint8_t> fromPhysical{0x40, 0, 0, 0x0A, 5, 0, 0, 0, 2, 0, 0, 0, 0, 35};
    ASSERT_EQ(RunOut(disk, {0x1D, 0x10, 0, 0, 14, 0}, fromPhysical).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, {0x1C, 0, 0, 0, 14, 0}, 14).data,
              (std::vector<uint8_t>{0x40, 0, 0, 0x0A, 5, 0, 0, 0, 0, 0xEB, 0, 0, 0, 0}));
    std::vector<uint8_t> pastUserArea{0x40, 0, 0, 0x0A, 5, 0, 0, 0, 10, 0, 0, 0, 0, 0};
    ASSERT_EQ(RunOut(disk, {0x1D, 0x10, 0, 0, 14, 0}, pastUserArea).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, {0x1C, 0, 0, 0, 14, 0}, 14).data[5], 0x80);
}

TEST(DiskMedium, PhysicalAddressesOffTheUserAreaAreSparesOrTheReservedArea)
{
    DiskConfig config = SmallDisk();   // 20 tracks of 50 sectors: cylinders 0 to 9
    config.spareSectorsPerTrack = 2;
    config.spareTracks = 2;
    DiskModel disk(config);
    TakeAttention(disk);
    struct Place {
        uint8_t cylinder, head, sector;
        uint8_t flags;
    };
    const Place places[] = {
        {9, 1, 49, 0x00},    // the last block
        {3, 0, 50, 0xC0},    // a spare sector of a track
        {10, 0, 0, 0xA0},    // the spare tracks
        {10, 1, 7, 0xA0},
        {11, 0, 0, 0x80},    // the reserved area after them
    };
    for (const Place& place : places) {
        std::vector<uint8_t> page{0x40, 0, 0, 0x0A, 5, 0, 0, 0, place.cylinder, place.head, 0, 0, 0, place.sector};
        ASSERT_EQ(RunOut(disk, {0x1D, 0x10, 0, 0, 14, 0}, page).answer.status, targetGood);
        EXPECT_EQ(RunIn(disk, {0x1C, 0, 0, 0, 14, 0}, 14).data[5], place.flags) << int(place.cylinder);
    }
    std::vector<uint8_t> pastSpares{0x40, 0, 0, 0x0A, 5, 0, 0, 0, 1, 0, 0, 0, 0, 52};
    EXPECT_EQ(RunOut(disk, {0x1D, 0x10, 0, 0, 14, 0}, pastSpares).answer.status, targetCheckCondition);
}

TEST(DiskMedium, ADefectListAsConfiguredAndAnAnswerShortOfIt)
{
    DiskConfig config = SmallDisk();
    config.primaryList = {{70000, 3, 0x01020304}, {1, 0, 2}};
    DiskModel disk(config);
    TakeAttention(disk);
    DiskRun list = RunIn(disk, {0xB7, 0x15, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0}, 32);
    EXPECT_EQ(list.answer.host, hostDataOverUnderrun);   // 24 bytes of 32
    EXPECT_EQ(list.answer.transferred, 24u);
    EXPECT_EQ(std::vector<uint8_t>(list.data.begin(), list.data.begin() + 24),
              (std::vector<uint8_t>{0, 0x15, 0, 0, 0, 0, 0, 16,                  // header: 2 defects
                                    0x01, 0x11, 0x70, 3, 0x01, 0x02, 0x03, 0x04,   // cylinder 70000
                                    0, 0, 1, 0, 0, 0, 0, 2}));

    disk.config().defectAnswerBytes = 12;
    DiskRun cut = RunIn(disk, {0xB7, 0x15, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0}, 32);
    EXPECT_EQ(cut.answer.status, targetGood);
    EXPECT_EQ(cut.answer.transferred, 12u);
    EXPECT_EQ(cut.data[7], 16);   // the length still counts both
    DiskRun cut10 = RunIn(disk, {0x37, 0, 0x15, 0, 0, 0, 0, 0, 20, 0}, 20);
    EXPECT_EQ(cut10.answer.transferred, 12u);
    EXPECT_EQ(cut10.data[3], 16);
}

TEST(DiskMedium, WriteLongWithABadEccLeavesAnUnreadableBlockUntilRewritten)
{
    DiskModel disk(SmallDisk());   // 512-byte blocks with 40 ECC bytes
    TakeAttention(disk);
    DiskRun read = RunIn(disk, WithOpcode(Read10(30, 552), 0x3E), 552);
    ASSERT_EQ(read.answer.status, targetGood);
    EXPECT_EQ(read.data[511], 30);

    // Written back as read: the block stays good.
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(30, 552), 0x3F), read.data).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, Read10(30, 1), 512).answer.status, targetGood);

    std::vector<uint8_t> spoiled = read.data;
    spoiled[520] ^= 0x01;
    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(30, 552), 0x3F), spoiled).answer.status, targetGood);
    DiskRun fails = RunIn(disk, Read10(28, 4), 2048);
    ASSERT_EQ(fails.answer.status, targetCheckCondition);
    EXPECT_EQ(fails.answer.transferred, 1024u);   // the two good blocks before it
    EXPECT_EQ(SenseKeyOf(fails.answer.sense), 0x03);
    EXPECT_EQ(fails.answer.sense[12], 0x11);
    EXPECT_EQ(fails.answer.sense[6], 30);
    EXPECT_EQ(RunCdb(disk, WithOpcode(Read10(30, 1), 0x2F)).answer.status, targetCheckCondition);
    EXPECT_EQ(RunIn(disk, WithOpcode(Read10(30, 552), 0x3E), 552).data[520], spoiled[520]);

    ASSERT_EQ(RunOut(disk, WithOpcode(Read10(30, 1), 0x2A), std::vector<uint8_t>(512, 0)).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, Read10(28, 4), 2048).answer.status, targetGood);
}

TEST(DiskMedium, DefectListsHoldTheFactoryDefectsAndTheReassignedBlocks)
{
    DiskConfig config = SmallDisk();
    config.primaryDefects = 2;
    DiskModel disk(config);
    TakeAttention(disk);
    ASSERT_EQ(RunOut(disk, {0x07, 0, 0, 0, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 235}).answer.status, targetGood);
    DiskRun both = RunIn(disk, {0xB7, 0x1D, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0}, 32);
    ASSERT_EQ(both.answer.status, targetGood);
    EXPECT_EQ(both.data, (std::vector<uint8_t>{0x00, 0x1D, 0, 0, 0, 0, 0, 24,            // header: 3 defects
                                               0, 0, 3, 0, 0, 0, 0, 11,                 // factory defect 0
                                               0, 0, 0x02, 1, 0, 0, 0, 48,              // factory defect 1
                                               0, 0, 2, 0, 0, 0, 0, 35}));              // LBA 235
    DiskRun grownFromIndex = RunIn(disk, {0x37, 0, 0x0C, 0, 0, 0, 0, 0, 12, 0}, 12);
    EXPECT_EQ(grownFromIndex.data, (std::vector<uint8_t>{0x00, 0x0C, 0, 8, 0, 0, 2, 0, 0, 0, 0x4E, 0xC0}));   // 35 x 576
    ASSERT_EQ(RunOut(disk, {0x04, 0x18, 0, 0, 0, 0}, {0, 0, 0, 0}).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, {0x37, 0, 0x0D, 0, 0, 0, 0, 0, 4, 0}, 4).data[3], 0);   // the format dropped the grown list
}

TEST(DiskMedium, AConfiguredGrownListComesBeforeTheReassignedBlocksAndMayPassTheLargestAnswer)
{
    DiskConfig config = SmallDisk();
    config.grownList.assign(8000, PhysicalSector{0x012345, 1, 9});
    config.grownList[0] = {70000, 3, 4};
    DiskModel disk(config);
    TakeAttention(disk);
    ASSERT_EQ(RunOut(disk, {0x07, 0, 0, 0, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 235}).answer.status, targetGood);
    DiskRun header = RunIn(disk, {0x37, 0, 0x0D, 0, 0, 0, 0, 0, 4, 0}, 4);
    EXPECT_EQ(header.data, (std::vector<uint8_t>{0, 0x0D, 0xFA, 0x08}));   // 8001 defects: 64008 bytes
    DiskRun most = RunIn(disk, {0x37, 0, 0x0D, 0, 0, 0, 0, 0xF0, 0x00, 0}, 61440);
    EXPECT_EQ(most.answer.transferred, 61440u);
    EXPECT_EQ(std::vector<uint8_t>(most.data.begin() + 4, most.data.begin() + 20),
              (std::vector<uint8_t>{0x01, 0x11, 0x70, 3, 0, 0, 0, 4, 0x01, 0x23, 0x45, 1, 0, 0, 0, 9}));
    DiskRun all = RunIn(disk, {0x37, 0, 0x0D, 0, 0, 0, 0, 0xFA, 0x0C, 0}, 64012);
    EXPECT_EQ(std::vector<uint8_t>(all.data.end() - 8, all.data.end()), (std::vector<uint8_t>{0, 0, 2, 0, 0, 0, 0, 35}));

    ASSERT_EQ(RunOut(disk, {0x04, 0x18, 0, 0, 0, 0}, {0, 0, 0, 0}).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, {0x37, 0, 0x0D, 0, 0, 0, 0, 0, 4, 0}, 4).data[3], 0);
}

TEST(DiskMedium, ReassignRunsOutOfSpares)
{
    DiskConfig config = SmallDisk();
    config.spareBlocks = 2;
    DiskModel disk(config);
    TakeAttention(disk);
    std::vector<uint8_t> list{0, 0, 0, 8, 0, 0, 0, 5, 0, 0, 0, 6};
    EXPECT_EQ(RunOut(disk, {0x07, 0, 0, 0, 0, 0}, list).answer.status, targetGood);
    DiskRun again = RunOut(disk, {0x07, 0, 0, 0, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 7});
    ASSERT_EQ(again.answer.status, targetCheckCondition);
    EXPECT_EQ(SenseKeyOf(again.answer.sense), 0x03);
    EXPECT_EQ(again.answer.sense[12], 0x32);
}

} // namespace
