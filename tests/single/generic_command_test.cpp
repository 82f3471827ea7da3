/*
 * Sends hand-made CDBs through GenericRun and checks the transfer between the drive and one data
 * file. A request carries the CDB, its length, the direction, the amount in bytes or blocks, and
 * the file with its type. Data to be sent is read from the file and filled up with zeros; received
 * data is written to it once the command has succeeded. The last test covers the step before that,
 * turning the form's text fields into CDB bytes.
 */
#include <string>
#include <vector>

#include "platform/console.h"
#include "single/generic_command.h"
#include "tests/single/single_fixture.h"
#include "utility/data_file.h"

namespace {

using Cdb = std::vector<uint8_t>;

// An all-zero CDB is Test Unit Ready, whose opcode is 0x00. GenericCdb has twelve bytes, and those
// not listed in these constants are zero.
const GenericCdb kTestUnitReady{};
const GenericCdb kReadCapacity{0x25};
const GenericCdb kInquiry{0x12, 0, 0, 0, 0xFF, 0};
// The last LBA, 0x001FFFFF = 2097151, followed by the block length, 0x0200 = 512, both with the
// high byte first.
const std::vector<uint8_t> kCapacity{0x00, 0x1F, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00};

struct GenericCommandTest : SingleCommandTest {
    // Directions are named from the drive's side: genericOut is data coming out of the drive and
    // becomes directionIn, genericIn becomes directionOut. The transfer length is given apart from
    // the length inside the CDB, so a test must keep the two in step itself.
    GenericRequest request(GenericCdbLength length, const GenericCdb& cdb, GenericDirection direction,
                           uint32_t transferLength, GenericUnits units, DataFileType type = dataFileBinary)
    {
        return {kDriveId, length, cdb, direction, transferLength, units, scratch.file("data.io"), type};
    }
    GenericOutcome run(const GenericRequest& r) { return GenericRun(&handle, r); }
    std::vector<uint8_t> file() const { return bytesOf("data.io"); }
};

TEST_F(GenericCommandTest, TestUnitReadyWithNoDataPhase)
{
    // The 255 blocks must be ignored when there is no data phase. A single recorded request also
    // shows that no Read Capacity was sent to size them.
    GenericOutcome outcome = run(request(genericCdb6, kTestUnitReady, genericNone, 255, genericBlocks));
    EXPECT_EQ(outcome.result, rcOk);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(last().cdb, Cdb(6, 0));
    EXPECT_EQ(last().direction, directionNone);
    EXPECT_EQ(last().length, 0u);
    EXPECT_TRUE(scratch.names().empty());
}

TEST_F(GenericCommandTest, ReadCapacityReceivedIntoTheFile)
{
    GenericOutcome outcome = run(request(genericCdb10, kReadCapacity, genericOut, 8, genericBytes));
    EXPECT_EQ(outcome.result, rcOk);
    EXPECT_EQ(outcome.notice, "");
    EXPECT_EQ(last().cdb, (Cdb{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(last().direction, directionIn);
    EXPECT_EQ(last().length, 8u);
    EXPECT_EQ(file(), kCapacity);
}

TEST_F(GenericCommandTest, AShortAnswerIsWrittenWithItsCount)
{
    // The drive answers with 36 bytes where 255 were allowed. The file must hold those 36 only,
    // with no filler, and the notice gives both counts.
    GenericOutcome outcome = run(request(genericCdb6, kInquiry, genericOut, 255, genericBytes, dataFileZephalin));
    EXPECT_EQ(outcome.result, rcOk);
    EXPECT_EQ(outcome.notice, "36 of 255 bytes received.");
    std::vector<uint8_t> inquiry(36);
    ScsiStatus status;
    // The expected bytes come from a direct Inquiry for exactly 36 bytes, so the test does not
    // repeat the emulator's inquiry data.
    ASSERT_EQ(ScsiInquiry(status, &handle, kDriveId, 0, 0, 36, inquiry), rcOk);
    EXPECT_EQ(scratch.read("data.io"), ZephalinDumpText(inquiry));
}

TEST_F(GenericCommandTest, BlocksAreCountedInTheDrivesBlockLengthUpTo65000Bytes)
{
    const GenericCdb read127{0x28, 0, 0, 0, 0, 0, 0, 0, 127, 0};
    console.key('x');
    // 127 * 512 = 65024 bytes is over the limit of 65000. The refusal comes after Read Capacity
    // but before the output file is created.
    EXPECT_EQ(run(request(genericCdb10, read127, genericOut, 127, genericBlocks)).result, rcFailed);
    EXPECT_TRUE(boxShown("Allocation Error.  Only have 64K for allocation."));
    EXPECT_TRUE(wasShown(18, "Space needed is Blocksize * Length"));
    EXPECT_EQ(drive->recorder().opcodes(), std::vector<uint8_t>{0x25});
    EXPECT_TRUE(scratch.names().empty());

    drive->recorder().clear();
    const GenericCdb read126{0x28, 0, 0, 0, 0, 0, 0, 0, 126, 0};
    EXPECT_EQ(run(request(genericCdb10, read126, genericOut, 126, genericBlocks)).result, rcOk);
    EXPECT_EQ(drive->recorder().opcodes(), (std::vector<uint8_t>{0x25, 0x28}));
    // 126 * 512 = 64512, the most whole blocks of 512 bytes that fit.
    EXPECT_EQ(last().length, 64512u);
    EXPECT_EQ(file(), medium(0, 126));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(GenericCommandTest, DataInGoesFromTheFileToTheDrive)
{
    // 100 bytes into one block at LBA 5: the rest of the block is zero.
    writeFile("data.io", bytes(100, 1));
    const GenericCdb write{0x2A, 0, 0, 0, 0, 5, 0, 0, 1, 0};
    EXPECT_EQ(run(request(genericCdb10, write, genericIn, 1, genericBlocks)).result, rcOk);
    EXPECT_EQ(last().direction, directionOut);
    std::vector<uint8_t> block = bytes(100, 1);
    block.resize(512);
    EXPECT_EQ(last().dataOut, block);
    EXPECT_EQ(medium(5, 1), block);
    // The filling up happens in memory only; the input file keeps its 100 bytes.
    EXPECT_EQ(bytesOf("data.io"), bytes(100, 1));
}

TEST_F(GenericCommandTest, AZephalinFileShowsNoMoreThanTheDataBeforeItIsSent)
{
    scratch.write("data.io", ZephalinDumpText(bytes(20, 'A')));
    const GenericCdb writeBuffer{0x3B, 0x02, 0, 0, 0, 0, 0, 0, 8, 0};
    // A key is needed although the command succeeds, because the preview box waits for one before
    // the data goes out.
    console.key('x');
    EXPECT_EQ(run(request(genericCdb10, writeBuffer, genericIn, 8, genericBytes, dataFileZephalin)).result, rcOk);
    EXPECT_TRUE(boxShown("First bytes to send:"));
    EXPECT_TRUE(wasShown(18, "41 42 43 44 45 46 47 48"));
    EXPECT_FALSE(wasShown(18, "48 41"));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(last().dataOut, bytes(8, 'A'));

    // And back from the drive's buffer through the generic command.
    const GenericCdb readBuffer{0x3C, 0x02, 0, 0, 0, 0, 0, 0, 8, 0};
    // Depends on the Write Buffer above, whose eight bytes are still in the drive's buffer. The
    // result replaces the dump in data.io with raw bytes.
    EXPECT_EQ(run(request(genericCdb10, readBuffer, genericOut, 8, genericBytes)).result, rcOk);
    EXPECT_EQ(file(), bytes(8, 'A'));
}

TEST_F(GenericCommandTest, AFailedCommandOrAMissingFileWritesAndSendsNothing)
{
    writeFile("data.io", {1, 2, 3});
    const GenericCdb pastTheEnd{0x28, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0};
    console.key('x');
    EXPECT_EQ(run(request(genericCdb10, pastTheEnd, genericOut, 512, genericBytes)).result, rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Generic."));
    // The old contents survive because the file is not touched until the command has succeeded.
    EXPECT_EQ(file(), (std::vector<uint8_t>{1, 2, 3}));

    drive->recorder().clear();
    GenericRequest missing = request(genericCdb10, {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0}, genericIn, 512, genericBytes);
    missing.file = scratch.file("absent.io");
    console.key('x');
    EXPECT_EQ(run(missing).result, rcDataFileError);
    EXPECT_TRUE(boxShown("Could not open input file"));
    // The length is in bytes, so no Read Capacity is needed, and the missing file is found before
    // anything is sent.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(GenericCommandTest, CdbFieldsMustHoldHexadecimalBytesWithinTheLength)
{
    struct Case {
        GenericCdbTexts texts;
        GenericCdbLength length;
        // Index of the field that is refused, counted from 0 as CDB bytes are, or -1 if all fields
        // within the length are good.
        int refused;
        Cdb cdb;
    };
    // An empty field counts as 00, and one digit or lower case will do. A leading space or a minus
    // sign is refused, though common number parsers such as strtol accept both. A refusal still
    // leaves the other fields converted: "28" stays 0x28 when "G7" is turned down. Beyond the
    // length, "12" is kept as byte 7 of a six-byte CDB.
    const Case cases[] = {
        {{"25", "", "0", "ff", "7", "A0"}, genericCdb6, -1, {0x25, 0, 0, 0xFF, 0x07, 0xA0, 0, 0, 0, 0, 0, 0}},
        {{"28", "", "G7"}, genericCdb10, 2, {0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{"28", "1x"}, genericCdb6, 1, {0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{"", "", "", "", "", "", "", "", "", " 1"}, genericCdb10, 9, Cdb(12, 0)},
        {{"", "", "", "", "", "", "", "", "", "", "", "-1"}, genericCdb12, 11, Cdb(12, 0)},
        // Beyond the length nothing is refused; what is no byte is remembered as 00.
        {{"00", "", "", "", "", "", "zz", "12"}, genericCdb6, -1, {0, 0, 0, 0, 0, 0, 0, 0x12, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        GenericCdb cdb;
        // The 0x55 filler would show up in the comparison if GenericCdbRead left one of the twelve
        // bytes unset, on a refusal as well.
        cdb.fill(0x55);
        EXPECT_EQ(GenericCdbRead(c.texts, c.length, cdb), c.refused) << c.texts[0] << c.texts[1];
        EXPECT_EQ(Cdb(cdb.begin(), cdb.end()), c.cdb) << c.texts[0] << c.texts[1];
    }
    EXPECT_EQ(GenericCdbRefusal(2), "CDB byte 2 is not a hexadecimal byte.");
    EXPECT_EQ(GenericCdbFieldText(0x0A), "0A");
}

} // namespace
