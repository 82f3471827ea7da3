/*
 * Runs the write commands against the fixture's emulated drive and compares what reached it with
 * what was asked for. A test adjusts the request, puts the input file in the scratch directory,
 * queues the keys that boxes and questions will take, and then calls run. Afterwards it checks the
 * result code, the recorded opcodes, the last CDB and its data, the blocks on the medium and the
 * screen text. Keys must be queued before the run that needs them, and keysLeft() of 0 shows that
 * none was left unused.
 */
#include <string>
#include <vector>

#include "single/block_write.h"
#include "tests/single/single_fixture.h"
#include "utility/data_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct BlockWriteTest : SingleCommandTest {
    // GoogleTest builds a new fixture for each test, so a changed request does not leak into the
    // next test. Within one test the changes do carry over from run to run.
    BlockWriteRequest request{.target = kDriveId, .length = 2, .lba = 10, .file = scratch.file("input.in")};
    uint16_t run(BlockWriteCommand command) { return BlockWriteRun(&handle, command, request); }
};

TEST_F(BlockWriteTest, WriteSendsTheFileFilledUpWithZeros)
{
    writeFile("input.in", bytes(100, 1));
    request.fileType = dataFileBinary;
    ASSERT_EQ(run(blockWrite), rcOk);
    EXPECT_EQ(drive->recorder().opcodes(), (Bytes{0x25, 0x2A}));
    // Byte 1 is DPO (0x10) plus FUA (0x08), both on by default. LBA 10 ends in byte 5 and the
    // block count 2 in byte 8.
    EXPECT_EQ(last().cdb, (Bytes{0x2A, 0x18, 0, 0, 0, 10, 0, 0, 2, 0}));
    Bytes sent = bytes(100, 1);
    sent.resize(1024);
    EXPECT_EQ(last().dataOut, sent);
    EXPECT_EQ(medium(10, 2), sent);
}

TEST_F(BlockWriteTest, WriteAndVerifyWithItsByteCheck)
{
    scratch.write("input.in", ZephalinDumpText(bytes(512, 7)));
    request.length = 1;
    ASSERT_EQ(run(blockWriteAndVerify), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x2E, 0x12, 0, 0, 0, 10, 0, 0, 1, 0}));
    EXPECT_EQ(last().dataOut, bytes(512, 7));

    // The same check field drives a different bit per command: the byte check (0x02) for Write and
    // Verify, FUA (0x08) for Write. It stays at NO for the last run here, so only DPO is left and
    // byte 1 is 0x10, not 0x18.
    request.check = choiceNo;
    request.dpo = choiceNo;
    ASSERT_EQ(run(blockWriteAndVerify), rcOk);
    EXPECT_EQ(last().cdb[1], 0x00);
    request.dpo = choiceYes;
    ASSERT_EQ(run(blockWrite), rcOk);
    EXPECT_EQ(last().cdb[1], 0x10);
}

TEST_F(BlockWriteTest, WriteSameSendsOneBlockOfTheFileForAllOfThem)
{
    scratch.write("input.in", ZephalinDumpText(bytes(1024, 3)));
    request.length = 100;
    ASSERT_EQ(run(blockWriteSame), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x41, 0, 0, 0, 0, 10, 0, 0, 100, 0}));
    EXPECT_EQ(last().dataOut, bytes(512, 3));
    EXPECT_EQ(medium(10, 100), repeated(bytes(512, 3), 100));
    EXPECT_EQ(medium(110, 1)[3], 110);   // never written: its LBA

    // 255 blocks of one block each: within 64K.
    request.length = 255;
    EXPECT_EQ(run(blockWriteSame), rcOk);
}

TEST_F(BlockWriteTest, WriteSameOfLength0WritesToTheEndOnlyOnceConfirmed)
{
    scratch.write("input.in", ZephalinDumpText(bytes(512, 9)));
    request.length = 0;
    // 2097150 is 0x1FFFFE, the last block but one, so a write to the end covers just two blocks
    // and the medium can be compared in full.
    request.lba = 2097150;
    // Anything but a plain Y or y, an extended key whose scan code reads "Y" among them, cancels.
    console.key('n').extended('Y').key(keyEnter);
    for (int answer = 0; answer < 3; ++answer) {
        EXPECT_EQ(run(blockWriteSame), rcLeft);
    }
    EXPECT_TRUE(wasShown(17, "Write Same with Length 0 writes every block"));
    EXPECT_TRUE(wasShown(18, "from LBA 2097150 to the end of the drive. Continue?"));
    EXPECT_TRUE(wasShown(24, "Press Y to write, any other key to cancel."));
    // The question comes before any command, so a cancelled run has not even read the capacity.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(cells(17, 1, 80), std::string(80, ' '));

    console.key('y');
    ASSERT_EQ(run(blockWriteSame), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x41, 0, 0x00, 0x1F, 0xFF, 0xFE, 0, 0, 0, 0}));
    EXPECT_EQ(medium(2097150, 2), repeated(bytes(512, 9), 2));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(BlockWriteTest, TheDataIsAtMost65000Bytes)
{
    // 127 * 512 = 65024 is just over 65000, while 126 * 512 = 64512 fits. The block size comes
    // from Read Capacity, which is why 0x25 is recorded even for the refused run.
    request.length = 127;
    console.key('x');
    EXPECT_EQ(run(blockWrite), rcFailed);
    EXPECT_TRUE(boxShown("Allocation Error.  Only have 64K for allocation."));
    EXPECT_TRUE(wasShown(18, "Space needed is Blocksize * Length"));
    EXPECT_EQ(drive->recorder().opcodes(), Bytes{0x25});

    drive->recorder().clear();
    request.length = 126;
    writeFile("input.in", {});
    request.fileType = dataFileBinary;
    EXPECT_EQ(run(blockWriteAndVerify), rcOk);
    EXPECT_EQ(last().length, 64512u);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(BlockWriteTest, FailuresStopTheRunAndAreReportedUnderTheCommandsName)
{
    console.key('x');
    EXPECT_EQ(run(blockWrite), rcDataFileError);   // no input file
    EXPECT_TRUE(boxShown("Could not open input file"));
    EXPECT_TRUE(wasShown(18, scratch.file("input.in")));   // which file, and what to do
    EXPECT_TRUE(wasShown(19, "Type the name of an existing file on the form."));
    // The capacity is read before the file is opened, so one command has gone out when the file
    // turns out to be missing.
    EXPECT_EQ(drive->recorder().opcodes(), Bytes{0x25});

    writeFile("input.in", bytes(10));
    drive->recorder().clear();
    checkcondition(0x25, 1, sense::kNotReadyStartNeeded);
    console.key('x');
    EXPECT_EQ(run(blockWriteSame), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on ReadCapacity."));
    EXPECT_EQ(drive->recorder().opcodes(), Bytes{0x25});

    // Read Capacity succeeds again, so the run gets as far as the write, which the drive refuses
    // for an LBA past its end.
    request.lba = 0xFFFFFFFF;
    console.key('x');
    EXPECT_EQ(run(blockWriteAndVerify), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on WriteVerify."));
    EXPECT_EQ(console.keysLeft(), 0u);

    EXPECT_EQ(refusalOf<BlockWriteRequest>(kBlockWriteLimits, {.length = 256}), "Invalid length");
    // The limits pass 255 blocks although 255 * 512 bytes would be too much for a plain Write;
    // that is refused in the run, once the block size is known.
    EXPECT_EQ(refusalOf<BlockWriteRequest>(kBlockWriteLimits, {.length = 255}), "");
}

} // namespace
