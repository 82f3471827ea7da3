#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "disk_fixture.h"
#include "emulator/drive_catalog.h"
#include "emulator/family_drive.h"
#include "platform/byte_order.h"
#include "scsi/drive_models.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes, size_t offset, size_t length)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

uint16_t UnitError(const DiskRun& run)
{
    return SenseUnitError(run.answer.sense);
}

struct ReadyDrive {
    FamilyDrive drive;
    explicit ReadyDrive(FamilyModel family) : drive(family) { TakeAttention(drive); }
};

DiskRun DriveLogRead(FamilyDrive& drive, uint32_t block, uint16_t count)
{
    return RunIn(drive,
                 {0xE0, 0x02, static_cast<uint8_t>(block >> 24), static_cast<uint8_t>(block >> 16),
                  static_cast<uint8_t>(block >> 8), static_cast<uint8_t>(block), 0, static_cast<uint8_t>(count >> 8),
                  static_cast<uint8_t>(count), 0},
                 size_t{count} * drive.profile().logBlockSize);
}

// Mode Select of vendor page 0 with its special mode bits set or cleared.
DiskRun SpecialModeSelect(FamilyDrive& drive, bool on)
{
    std::vector<uint8_t> list{0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0x02, 0x00};
    list.insert(list.end(), {0x00, 10, static_cast<uint8_t>(on ? 0xBF : 0xA0), 0x00, 0x10, 0, 0x05, 0, 0, 0, 0, 0});
    return RunOut(drive, {0x15, 0x10, 0, 0, static_cast<uint8_t>(list.size()), 0}, list);
}

DiskRun ChangeDefinition(FamilyDrive& drive, uint8_t parameter)
{
    return RunCdb(drive, {0x40, 0, 0x01, parameter, 0, 0, 0, 0, 0, 0});
}

DiskRun WriteBuffer(FamilyDrive& drive, uint8_t mode, uint8_t bufferId, std::vector<uint8_t> data,
                    uint32_t offset = 0)
{
    const auto length = static_cast<uint32_t>(data.size());
    return RunOut(drive,
                  {0x3B, mode, bufferId, static_cast<uint8_t>(offset >> 16), static_cast<uint8_t>(offset >> 8),
                   static_cast<uint8_t>(offset), static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
                   static_cast<uint8_t>(length), 0},
                  std::move(data));
}

struct IdentityCase {
    FamilyModel family;
    const char* familyName;
    int16_t driveClass;
    const char* product;
    uint32_t loadId;
};

const IdentityCase kIdentityCases[] = {
    {emulatedQuartzScsi, "Quartz Ultra SCSI", 9, "DQT-409S        ", 0x51090A01},
    {emulatedQuartzSsa, "Quartz SSA", 10, "DQT-410A        ", 0x510A0B01},
    {emulatedGarnetFcal, "Garnet FC-AL", 11, "DGN-711F        ", 0x510B0C01},
    {emulatedGarnetScsi, "Garnet Ultra SCSI", 12, "DGN-712S        ", 0x510C0D01},
    {emulatedOnyxFcal, "Onyx FC-AL", 13, "DOX-813F        ", 0x510D0E01},
    {emulatedBerylScsi, "Beryl Ultra SCSI", 14, "DBR-914S        ", 0x510E0F01},
    {emulatedTopazSsa, "Topaz SSA", 15, "DTP-915A        ", 0x510F1001},
    {emulatedJasperFcal, "Jasper FC-AL", 16, "XJS-916F        ", 0x51101101},
};

// What the bus scan reads: product, page 03h load ID, page 83h name.
TEST(FamilyDriveTest, EachFamilyIsIdentifiedByTheModelTable)
{
    for (const IdentityCase& c : kIdentityCases) {
        SCOPED_TRACE(c.familyName);
        ReadyDrive ready(c.family);
        DiskRun standard = RunIn(ready.drive, {0x12, 0, 0, 0, 255, 0}, 255);
        DiskRun page03 = RunIn(ready.drive, {0x12, 1, 0x03, 0, 12, 0}, 12);
        DiskRun page83 = RunIn(ready.drive, {0x12, 1, 0x83, 0, 255, 0}, 255);
        EXPECT_EQ(Text(standard.data, 8, 24), std::string("ORVANE  ") + c.product);
        DriveIdentification identity;
        identity.loadId = ReadBe32(&page03.data[8]);
        std::copy_n(standard.data.begin() + 16, 16, identity.productId.begin());
        const auto marker = std::search_n(page83.data.begin(), page83.data.end(), 1, 0x50);
        ASSERT_EQ(marker[1], 0x05);
        WorldWideName name;
        std::copy_n(marker, 8, name.begin());
        identity.worldWideName = name;
        EXPECT_EQ(identity.loadId, c.loadId);
        const DriveFamily* family = DriveModelLookup(identity);
        ASSERT_NE(family, nullptr);
        EXPECT_STREQ(family->name, c.familyName);
        EXPECT_EQ(kFamilyModelNames[c.family], c.familyName);
        EXPECT_EQ(family->driveClass, c.driveClass);
        EXPECT_EQ(family->logBlockSize, ready.drive.profile().logBlockSize);
    }
}

TEST(FamilyDriveTest, BusFilesNameTheFamiliesAsTheTargetListDoes)
{
    std::string message;
    std::unique_ptr<EmulatedDevice> device = MakeEmulatedDrive("Garnet Ultra SCSI", 5000, 0, message);
    ASSERT_TRUE(device) << message;
    TakeAttention(device->disk());
    EXPECT_EQ(Text(RunIn(device->disk(), {0x12, 0, 0, 0, 36, 0}, 36).data, 16, 8), "DGN-712S");
    EXPECT_EQ(RunIn(device->disk(), {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8).data,
              (std::vector<uint8_t>{0, 0, 0x13, 0x87, 0, 0, 0x02, 0x00}));
}

TEST(FamilyDriveTest, IdentificationFieldsLieWhereTheDumpReadsThem)
{
    ReadyDrive quartz(emulatedQuartzScsi);
    DiskRun standard = RunIn(quartz.drive, {0x12, 0, 0, 0, 158, 0}, 158);
    EXPECT_EQ(Text(standard.data, 32, 4), "A1B2");
    EXPECT_EQ(Text(standard.data, 36, 8), "QS900004");
    EXPECT_EQ(Text(standard.data, 98, 4), "0980");
    EXPECT_EQ(Text(standard.data, 102, 5), "98060");
    DiskRun page80 = RunIn(quartz.drive, {0x12, 1, 0x80, 0, 40, 0}, 40);
    EXPECT_EQ(Text(page80.data, 12, 8), "QS900004");
    EXPECT_EQ(RunIn(quartz.drive, {0x12, 1, 0xD1, 0, 84, 0}, 84).answer.status, targetCheckCondition);

    ReadyDrive onyx(emulatedOnyxFcal);
    EXPECT_EQ(Text(RunIn(onyx.drive, {0x12, 0, 0, 0, 158, 0}, 158).data, 36, 10), "OF13000855");
    EXPECT_EQ(Text(RunIn(onyx.drive, {0x12, 1, 0x80, 0, 40, 0}, 40).data, 4, 16), "      OF13000855");
    DiskRun pageD1 = RunIn(onyx.drive, {0x12, 1, 0xD1, 0, 84, 0}, 84);
    EXPECT_EQ(pageD1.answer.status, targetGood);
    EXPECT_EQ(Text(pageD1.data, 20, 16), "MTROF13000855   ");
    EXPECT_EQ(Text(RunIn(onyx.drive, {0x12, 1, 0xD2, 0, 36, 0}, 36).data, 4, 16), "CRDOF13000855   ");

    ReadyDrive jasper(emulatedJasperFcal);
    EXPECT_EQ(Text(RunIn(jasper.drive, {0x12, 0, 0, 0, 158, 0}, 158).data, 36, 10), "JF161188  ");
    EXPECT_EQ(Text(RunIn(jasper.drive, {0x12, 1, 0x80, 0, 40, 0}, 40).data, 4, 16), "        JF161188");
}

TEST(FamilyDriveTest, DriveLogIsRefusedUntilSpecialModeIsOn)
{
    ReadyDrive garnet(emulatedGarnetScsi);
    DiskRun refused = DriveLogRead(garnet.drive, 0xC2000001, 1);
    EXPECT_EQ(refused.answer.status, targetCheckCondition);
    EXPECT_EQ(UnitError(refused), 0x0130);

    EXPECT_EQ(SpecialModeSelect(garnet.drive, true).answer.status, targetGood);
    DiskRun directory = DriveLogRead(garnet.drive, 0xC2000001, 1);
    ASSERT_EQ(directory.answer.status, targetGood);
    ASSERT_EQ(directory.data.size(), 728u);
    // Directory block 0 points at directory blocks 1 and 2 (base + 1, base + 2).
    EXPECT_EQ(directory.data[0x12], 1);
    EXPECT_EQ(directory.data[0x18], 2);
    // Mode Sense shows the bits beside the drive's own.
    DiskRun page0 = RunIn(garnet.drive, {0x1A, 0, 0x00, 0, 255, 0}, 255);
    EXPECT_EQ(page0.data[14], 0xBF);

    EXPECT_EQ(SpecialModeSelect(garnet.drive, false).answer.status, targetGood);
    EXPECT_EQ(UnitError(DriveLogRead(garnet.drive, 0xC2000001, 1)), 0x0130);
}

TEST(FamilyDriveTest, SpecialCodeOpensTheReservedAreaOfACodeOnlyFamily)
{
    ReadyDrive quartz(emulatedQuartzScsi);
    DiskRun mode = SpecialModeSelect(quartz.drive, true);
    EXPECT_EQ(mode.answer.status, targetCheckCondition);
    EXPECT_EQ(UnitError(mode), 0x0139);
    EXPECT_EQ(UnitError(ChangeDefinition(quartz.drive, 0x03)), 0x0134);
    EXPECT_EQ(UnitError(DriveLogRead(quartz.drive, 0xFD000000, 1)), 0x0130);

    EXPECT_EQ(WriteBuffer(quartz.drive, 0x04, 0, std::vector<uint8_t>(kMicrocodeChunk, 0x4E)).answer.status, targetGood);
    EXPECT_EQ(WriteBuffer(quartz.drive, 0x04, 1, std::vector<uint8_t>(1000, 0x4E)).answer.status, targetGood);
    EXPECT_TRUE(quartz.drive.specialCode());
    DiskRun directory = DriveLogRead(quartz.drive, 0xFCFF0000, 1);
    ASSERT_EQ(directory.answer.status, targetGood);
    EXPECT_EQ(directory.data[0x06], 1);
    EXPECT_EQ(directory.data[0x0C], 2);
}

TEST(FamilyDriveTest, ChangeDefinitionLetsSpecialModeInAndOut)
{
    ReadyDrive garnet(emulatedGarnetFcal);
    EXPECT_EQ(UnitError(SpecialModeSelect(garnet.drive, true)), 0x0139);
    EXPECT_EQ(ChangeDefinition(garnet.drive, 0x03).answer.status, targetGood);
    EXPECT_EQ(SpecialModeSelect(garnet.drive, true).answer.status, targetGood);
    EXPECT_EQ(DriveLogRead(garnet.drive, 0xC0000001, 2).answer.status, targetGood);
    EXPECT_EQ(ChangeDefinition(garnet.drive, 0x01).answer.status, targetGood);
    EXPECT_EQ(UnitError(DriveLogRead(garnet.drive, 0xC0000001, 1)), 0x0130);
    EXPECT_EQ(UnitError(ChangeDefinition(garnet.drive, 0x02)), 0x0134);
}

TEST(FamilyDriveTest, MicrocodeDownloadChangesTheRevisionAndRaisesUnitAttention)
{
    ReadyDrive onyx(emulatedOnyxFcal);
    EXPECT_EQ(UnitError(WriteBuffer(onyx.drive, 0x05, 1, std::vector<uint8_t>(100))), 0x0134);
    for (uint8_t chunk = 0; chunk < 2; ++chunk) {
        ASSERT_EQ(WriteBuffer(onyx.drive, 0x05, chunk, std::vector<uint8_t>(kMicrocodeChunk)).answer.status, targetGood);
    }
    ASSERT_EQ(WriteBuffer(onyx.drive, 0x05, 2, std::vector<uint8_t>(100)).answer.status, targetGood);
    EXPECT_EQ(onyx.drive.microcodeBytes(), 2 * kMicrocodeChunk + 100);

    DiskRun ready = RunCdb(onyx.drive, {0x00, 0, 0, 0, 0, 0});
    EXPECT_EQ(ready.answer.status, targetCheckCondition);
    EXPECT_EQ(SenseKeyOf(ready.answer.sense), keyUnitAttention);
    EXPECT_EQ(ready.answer.sense[12], 0x29);
    EXPECT_EQ(RunCdb(onyx.drive, {0x00, 0, 0, 0, 0, 0}).answer.status, targetGood);
    EXPECT_EQ(Text(RunIn(onyx.drive, {0x12, 0, 0, 0, 36, 0}, 36).data, 32, 4), "X132");
    EXPECT_EQ(ReadBe32(&RunIn(onyx.drive, {0x12, 1, 0x03, 0, 12, 0}, 12).data[8]), 0x510D0E02u);
}

// Class 9 microcode carries the download key in the buffer offset; every
// other download, offset 0. A wrong offset is refused at CDB byte 3.
TEST(FamilyDriveTest, MicrocodeOffsetIsTheKeyOnClassNineAndZeroElsewhere)
{
    struct Case {
        FamilyModel family;
        uint8_t mode;
        uint32_t offset;
        bool accepted;
    };
    const Case cases[] = {
        {emulatedQuartzScsi, 0x05, 0x9C0DE5, true},  {emulatedQuartzScsi, 0x05, 0, false},
        {emulatedQuartzScsi, 0x05, 0x9C0DE4, false}, {emulatedQuartzScsi, 0x05, 0x1C0DE5, false},
        {emulatedQuartzScsi, 0x04, 0, true},         {emulatedQuartzScsi, 0x04, 0x9C0DE5, false},
        {emulatedQuartzSsa, 0x05, 0, true},          {emulatedQuartzSsa, 0x05, 0x9C0DE5, false},
        {emulatedJasperFcal, 0x05, 0, true},         {emulatedJasperFcal, 0x05, 0x000200, false},
    };
    DiskSense refusal{};
    refusal[0] = 0x70;
    refusal[2] = 0x05;
    refusal[7] = 0x18;
    refusal[12] = 0x24;
    refusal[15] = 0xC0;
    refusal[17] = 0x03;
    refusal[20] = 0x01;
    refusal[21] = 0x34;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " mode " << int{c.mode} << " offset " << c.offset);
        ReadyDrive drive(c.family);
        const DiskRun run = WriteBuffer(drive.drive, c.mode, 0, std::vector<uint8_t>(100), c.offset);
        if (c.accepted) {
            EXPECT_EQ(run.answer.status, targetGood);
            EXPECT_EQ(drive.drive.microcodeBytes(), 100u);
        } else {
            EXPECT_EQ(run.answer.status, targetCheckCondition);
            EXPECT_EQ(run.answer.sense, refusal);
            EXPECT_EQ(drive.drive.microcodeBytes(), 0u);
        }
        EXPECT_EQ(Text(RunIn(drive.drive, {0x12, 0, 0, 0, 36, 0}, 36).data, 32, 4),
                  c.accepted && c.mode == 0x05 ? drive.drive.profile().loadedRevision : drive.drive.profile().revision);
    }
}

TEST(FamilyDriveTest, AFullLastChunkEndsTheDownloadAtTheNextCommand)
{
    ReadyDrive beryl(emulatedBerylScsi);
    ASSERT_EQ(WriteBuffer(beryl.drive, 0x05, 0, std::vector<uint8_t>(kMicrocodeChunk)).answer.status, targetGood);
    EXPECT_EQ(RunCdb(beryl.drive, {0x00, 0, 0, 0, 0, 0}).answer.status, targetGood);
    EXPECT_EQ(RunCdb(beryl.drive, {0x00, 0, 0, 0, 0, 0}).answer.sense[12], 0x29);
    EXPECT_EQ(beryl.drive.loadId(), 0x510E0F02u);
}

ErrorLogMarker Marker(const char* text)
{
    ErrorLogMarker marker{};
    std::copy_n(text, marker.size(), marker.begin());
    return marker;
}

TEST(FamilyDriveTest, MarkerIsAppendedToTheHardwareErrorLog)
{
    ReadyDrive quartz(emulatedQuartzSsa);
    const ErrorLogMarker marker = Marker("12/23/26 19:04  ");
    EXPECT_EQ(UnitError(WriteBuffer(quartz.drive, 0x01, 0xF6, std::vector<uint8_t>(15))), 0x0134);
    ASSERT_EQ(WriteBuffer(quartz.drive, 0x01, 0xF6, std::vector<uint8_t>(marker.begin(), marker.end())).answer.status,
              targetGood);
    ASSERT_EQ(WriteBuffer(quartz.drive, 0x04, 0, std::vector<uint8_t>(10)).answer.status, targetGood);
    // The hardware error log: start, write block and fill words in directory block 2.
    DiskRun directory2 = DriveLogRead(quartz.drive, 0xC0000002, 1);
    const uint16_t start = ReadLe16(&directory2.data[0x9C]);
    const uint16_t write = ReadLe16(&directory2.data[0x84]);
    const uint16_t fill = ReadLe16(&directory2.data[0xCC]);
    // Four shipped entries of 38 bytes and the marker: 190 bytes into the ring's first block.
    EXPECT_EQ(write, start);
    EXPECT_EQ(fill, 190);
    DiskRun ring = DriveLogRead(quartz.drive, 0xC0000000u + start, 1);
    EXPECT_EQ(ring.data[152 + 4], 0xF6);
    EXPECT_EQ(Text(ring.data, 152 + 5, 16), "12/23/26 19:04  ");
    EXPECT_EQ(ring.data[190], 0xFF);

    ReadyDrive topaz(emulatedTopazSsa);
    ASSERT_EQ(WriteBuffer(topaz.drive, 0x01, 0xF6, std::vector<uint8_t>(marker.begin(), marker.end())).answer.status,
              targetGood);
    DiskRun log = RunIn(topaz.drive, {0x4D, 0, 0x3A, 0x5A, 0x4C, 0, 0, 0x14, 0x00, 0}, 5120);
    EXPECT_EQ(Text(log.data, 0, 4), "ERLG");
    // Fifteen shipped entries, then the marker; the pointer is the byte offset of the next entry.
    EXPECT_EQ(ReadLe16(&log.data[16]), 16 * 32);
    EXPECT_EQ(log.data[32 + 15 * 32 + 12], 0xF6);
    EXPECT_EQ(Text(log.data, 32 + 15 * 32 + 14, 16), "12/23/26 19:04  ");
}

TEST(FamilyDriveTest, InternalLogHoldsEveryEntryTypeAndAMicrocodeDownloadAddsOne)
{
    ReadyDrive topaz(emulatedTopazSsa);
    const std::vector<uint8_t> logSense{0x4D, 0, 0x3A, 0x5A, 0x4C, 0, 0, 0x1F, 0xE0, 0};
    DiskRun log = RunIn(topaz.drive, logSense, 8160);
    ASSERT_EQ(log.answer.transferred, 32u + 15 * 32);
    EXPECT_EQ(ReadLe16(&log.data[16]), 15 * 32);
    EXPECT_EQ(ReadLe32(&log.data[32]), 0u);   // entry 1 at time 0
    std::vector<uint8_t> types;
    for (size_t i = 0; i < 15; ++i)
        types.push_back(log.data[32 + 32 * i + 12]);
    EXPECT_EQ(types, (std::vector<uint8_t>{0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0x40, 0x42, 0xC1, 0xC2, 0xC3, 0xC4,
                                           0xCF, 0x55, 0xFF}));
    // The previous code's characters at 18, 19, 16, 17; the new code's at 4 to 7.
    const uint8_t* change = &log.data[32 + 14 * 32];
    EXPECT_EQ(std::string({char(change[18]), char(change[19]), char(change[16]), char(change[17])}), "T150");
    EXPECT_EQ(std::string(change + 4, change + 8), "T151");

    ASSERT_EQ(WriteBuffer(topaz.drive, 0x05, 0, std::vector<uint8_t>(100, 0x5C)).answer.status, targetGood);
    TakeAttention(topaz.drive);
    DiskRun after = RunIn(topaz.drive, logSense, 8160);
    ASSERT_EQ(after.answer.transferred, 32u + 16 * 32);
    const uint8_t* download = &after.data[32 + 15 * 32];
    EXPECT_EQ(download[12], 0xFF);
    EXPECT_NE(ReadLe16(download), 0);
    EXPECT_EQ(std::string({char(download[18]), char(download[19]), char(download[16]), char(download[17])}), "T151");
    EXPECT_EQ(std::string(download + 4, download + 8), "T152");

    // A test's own bytes in place of the page.
    topaz.drive.setVendorLogPage(0x3A, {1, 2, 3});
    DiskRun replaced = RunIn(topaz.drive, logSense, 8160);
    EXPECT_EQ(replaced.answer.transferred, 3u);
    EXPECT_EQ(replaced.data[2], 3);
}

TEST(FamilyDriveTest, DriveMemoryByReadBufferAndByWord)
{
    // The byte at address a is the low byte of a + the generation (9); word a is bytes a and a + 1.
    ReadyDrive quartz(emulatedQuartzScsi);
    DiskRun bytes = RunIn(quartz.drive, {0x3C, 0x01, 0xF2, 0x00, 0x02, 0xFE, 0, 0, 4, 0}, 4);
    EXPECT_EQ(bytes.data, (std::vector<uint8_t>{0x07, 0x08, 0x09, 0x0A}));
    EXPECT_EQ(RunIn(quartz.drive, {0xC4, 0, 0x03, 0x00, 0, 0}, 2).data, (std::vector<uint8_t>{0x09, 0x0A}));
    EXPECT_EQ(RunIn(quartz.drive, {0xC4, 0, 0x03, 0xFF, 0, 0}, 2).data, (std::vector<uint8_t>{0x08, 0x09}));
    EXPECT_EQ(RunIn(quartz.drive, {0x3C, 0x01, 0xF2, 0x00, 0x03, 0xFF, 0, 0, 2, 0}, 2).data,
              (std::vector<uint8_t>{0x08, 0x09}));
    EXPECT_EQ(UnitError(RunIn(quartz.drive, {0xC4, 0, 0x04, 0x00, 0, 0}, 2)), 0x0131);
    EXPECT_EQ(UnitError(RunIn(quartz.drive, {0x3C, 0x01, 0xF2, 0x00, 0x03, 0xFF, 0, 0, 3, 0}, 3)), 0x0131);
    EXPECT_EQ(FamilyMemory(quartz.drive.profile()).size(), 0x201u);

    ReadyDrive ssa(emulatedQuartzSsa);
    EXPECT_EQ(UnitError(RunIn(ssa.drive, {0x3C, 0x01, 0xF2, 0x00, 0x03, 0x00, 0, 0, 6, 0}, 6)), 0x0134);
    EXPECT_EQ(RunIn(ssa.drive, {0xC4, 0, 0x02, 0x00, 0, 0}, 2).answer.status, targetGood);

    ReadyDrive beryl(emulatedBerylScsi);
    EXPECT_EQ(UnitError(RunIn(beryl.drive, {0xC4, 0, 0x02, 0x00, 0, 0}, 2)), 0x0130);
}

TEST(FamilyDriveTest, VendorLogPagesNeedTheQualifierOnTheLaterFamilies)
{
    struct Case {
        FamilyModel family;
        uint8_t qualifierHigh;
        uint8_t qualifierLow;
        bool answered;
    };
    const Case cases[] = {
        {emulatedBerylScsi, 0, 0, true},
        {emulatedBerylScsi, 0x5A, 0x4C, false},
        {emulatedBerylScsi, 0, 0x01, false},
        {emulatedTopazSsa, 0, 0, false},
        {emulatedTopazSsa, 0x5A, 0x4C, true},
        {emulatedJasperFcal, 0x5A, 0x4D, false},
        {emulatedJasperFcal, 0x5A, 0x4C, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        ReadyDrive ready(c.family);
        DiskRun page = RunIn(ready.drive, {0x4D, 0, 0x3F, c.qualifierHigh, c.qualifierLow, 0, 0, 0, 255, 0}, 255);
        if (c.answered) {
            EXPECT_EQ(page.answer.status, targetGood);
            EXPECT_EQ(page.data[0], 0x3F);
            EXPECT_EQ(ReadBe16(&page.data[2]), 175);
            EXPECT_EQ(ReadBe32(&page.data[132]), 17532u);
        } else {
            EXPECT_EQ(UnitError(page), 0x0134);
            EXPECT_EQ(ReadBe16(&page.answer.sense[16]), 3);   // the field pointer names CDB byte 3
        }
    }
}

} // namespace
