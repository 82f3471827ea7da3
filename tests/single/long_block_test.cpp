#include <memory>
#include <string>
#include <vector>

#include "emulator/family_drive.h"
#include "single/long_block.h"
#include "tests/single/single_fixture.h"
#include "utility/data_file.h"
#include "utility/read_data.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct LongBlockTest : SingleCommandTest {
    TargetEntry entry;
    LongBlockRequest request{.lba = 5, .fileType = dataFileBinary, .file = scratch.file("OUTPUT.OUT")};

    // A family drive of the class at the drive's ID, its entry as the bus scan fills it.
    void useFamily(FamilyModel family, int16_t driveClass, uint16_t logBlockSize)
    {
        useDrive(std::make_unique<EmulatedDevice>(std::make_unique<FamilyDrive>(family)));
        entry.targetId = kDriveId;
        entry.driveClass = driveClass;
        entry.layout.blockSize = logBlockSize;
    }
};

TEST_F(LongBlockTest, ALongBlockCarriesTheExtraBytesOfTheDrivesClass)
{
    struct Case {
        FamilyModel family;
        int16_t driveClass;
        uint16_t logBlockSize;
        uint16_t bytes;
    };
    const Case cases[] = {
        {emulatedOnyxFcal, 13, 708, 550},
        {emulatedGarnetFcal, 11, 728, 544},
        {emulatedQuartzSsa, 10, 746, 532},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveClass);
        useFamily(c.family, c.driveClass, c.logBlockSize);
        Bytes block;
        ASSERT_EQ(ReadLongRun(&handle, entry, request, block), rcOk);
        EXPECT_EQ(drive->recorder().opcodes(), (Bytes{0x25, 0x3E}));
        EXPECT_EQ(last().cdb, (Bytes{0x3E, 0, 0, 0, 0, 5, 0, static_cast<uint8_t>(c.bytes >> 8),
                                     static_cast<uint8_t>(c.bytes), 0}));
        ASSERT_EQ(block.size(), c.bytes);
        EXPECT_EQ(Bytes(block.begin(), block.begin() + 512), medium(5, 1));
    }
    EXPECT_EQ(LongBlockExtra(12), 32);
    EXPECT_EQ(LongBlockExtra(9), 20);
}

TEST_F(LongBlockTest, WriteLongSendsTheLongBlockOfTheFile)
{
    useFamily(emulatedGarnetScsi, 12, 728);
    Bytes block;
    request.fileType = dataFileZephalin;
    ASSERT_EQ(ReadLongRun(&handle, entry, request, block), rcOk);
    // The form shows the block and saves it.
    keysscript(console, "<F3>");
    ASSERT_EQ(ReadDataShowAndSave(block, request.file, request.fileType), rcOk);
    EXPECT_EQ(scratch.read("OUTPUT.OUT"), ZephalinDumpText(block));

    request.lba = 6;
    ASSERT_EQ(WriteLongRun(&handle, entry, request), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x3F, 0, 0, 0, 0, 6, 0, 0x02, 0x20, 0}));
    EXPECT_EQ(last().dataOut, block);
    EXPECT_EQ(medium(6, 1), medium(5, 1));
}

TEST_F(LongBlockTest, ADriveWithoutALogBlockSizeTakesNoLongBlock)
{
    entry.targetId = kDriveId;   // the standard disk: no class, no log block size
    Bytes block;
    console.key('x');
    EXPECT_EQ(ReadLongRun(&handle, entry, request, block), rcFailed);
    EXPECT_TRUE(boxShown("Read Long is not available on this drive."));
    console.key('x');
    EXPECT_EQ(WriteLongRun(&handle, entry, request), rcFailed);
    EXPECT_TRUE(boxShown("Write Long is not available on this drive."));
    EXPECT_EQ(drive->recorder().opcodes(), (Bytes{0x25, 0x25}));
    EXPECT_TRUE(block.empty());
    EXPECT_TRUE(scratch.names().empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(LongBlockTest, FailuresAreReportedUnderTheCommandsName)
{
    useFamily(emulatedOnyxFcal, 13, 708);
    request.file = scratch.file("absent.in");
    console.key('x');
    EXPECT_EQ(WriteLongRun(&handle, entry, request), rcDataFileError);
    EXPECT_TRUE(boxShown("Could not open input file"));
    EXPECT_EQ(drive->recorder().opcodes(), Bytes{0x25});

    request.lba = 0xFFFFFFFF;
    Bytes block;
    console.key('x');
    EXPECT_EQ(ReadLongRun(&handle, entry, request, block), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Read Long."));
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
