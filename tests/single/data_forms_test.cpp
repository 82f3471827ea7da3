/*
 * Drives the data forms by scripted keystrokes and checks the command that results, from the typed
 * fields through to the CDB, the data sent and the saved file. For the write forms, run() starts
 * from an empty option store and a cleared recorder, so the fields hold their defaults until the
 * script changes them. A script must also contain the keys for the boxes and dumps that follow F2.
 */
#include <memory>
#include <string>
#include <vector>

#include "emulator/family_drive.h"
#include "single/single_forms.h"
#include "tests/single/single_fixture.h"
#include "utility/data_file.h"

namespace {

using Bytes = std::vector<uint8_t>;
using FormEntry = uint16_t (*)(AdapterHandle*, OptionStore&);

struct DataFormsTest : SingleCommandTest {
    // data.bin is named by a script. The other two are the names the forms offer by themselves:
    // input.in for Write and Verify and Write Same, OUTPUT.OUT for Write Buffer.
    void SetUp() override
    {
        SingleCommandTest::SetUp();
        writeFile("data.bin", bytes(100, 1));
        scratch.write("input.in", ZephalinDumpText(bytes(512, 7)));
        scratch.write("OUTPUT.OUT", ZephalinDumpText(bytes(40, 9)));
    }
    // The keys typed into the form from an empty store, its target set to the drive's ID first.
    uint16_t run(FormEntry form, const std::string& keys)
    {
        store = OptionStore{};
        drive->recorder().clear();
        // Ctrl+Backspace empties the field before the typing, so the new value replaces the
        // default instead of joining it. The 2 has to agree with kDriveId.
        keysscript(console, "<CtrlBS>2<Tab>" + keys);
        return form(&handle, store);
    }
};

TEST_F(DataFormsTest, EachFormSendsTheTypedValuesAndItsFile)
{
    Bytes twoBlocks = bytes(100, 1);
    twoBlocks.resize(1024);
    struct Case {
        const char* name;
        FormEntry form;
        std::string keys;
        Bytes cdb;
        Bytes data;
    };
    // A space switches a choice field, and a Tab alone keeps the default. Write and Verify thus
    // skips three fields and sends 0x12, both its options on, with the data of the default file.
    const Case cases[] = {
        // FUA to NO, DPO kept, the file type to BINARY, 2 blocks at LBA 10.
        {"Write", WriteScreen, " <Tab><Tab> <Tab><CtrlBS>2<Tab><CtrlBS>10<Tab><CtrlBS>data.bin<F2>",
         {0x2A, 0x10, 0, 0, 0, 10, 0, 0, 2, 0}, twoBlocks},
        {"Write and Verify", WriteVerifyScreen, "<Tab><Tab><Tab><CtrlBS>1<Tab><CtrlBS>10<F2>",
         {0x2E, 0x12, 0, 0, 0, 10, 0, 0, 1, 0}, bytes(512, 7)},
        {"Write Same", WriteSameScreen, "<Tab><CtrlBS>100<Tab><CtrlBS>10<F2>",
         {0x41, 0, 0, 0, 0, 10, 0, 0, 100, 0}, bytes(512, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.form, c.keys), rcOk);
        EXPECT_EQ(drive->recorder().opcodes(), (Bytes{0x25, c.cdb[0]}));
        EXPECT_EQ(last().cdb, c.cdb);
        EXPECT_EQ(last().dataOut, c.data);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    // Holds because Write Same is the last case: all three write at LBA 10, and an earlier place
    // would leave another case's data in the first blocks.
    EXPECT_EQ(medium(10, 100), repeated(bytes(512, 7), 100));
}

TEST_F(DataFormsTest, WriteSameOfLength0WritesToTheEndOnlyOnY)
{
    // N: back on the form with nothing sent; F2 again and Y.
    EXPECT_EQ(run(WriteSameScreen, "<Tab><CtrlBS>0<Tab><CtrlBS>10<F2>n<F2>y"), rcOk);
    EXPECT_TRUE(boxShown("Write Same with Length 0 writes every block"));
    // One 0x25 and one 0x41 for two presses of F2: the answer N sent nothing, and the capacity is
    // read only after Y.
    EXPECT_EQ(drive->recorder().opcodes(), (Bytes{0x25, 0x41}));
    EXPECT_EQ(last().cdb, (Bytes{0x41, 0, 0, 0, 0, 10, 0, 0, 0, 0}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(DataFormsTest, WriteBufferSendsItsModeAndRefusesValuesBeyondItsFields)
{
    // Mode 0101 (Right, Down): offset and buffer ID go out; this disk refuses the mode.
    EXPECT_EQ(run(WriteBufferScreen, "<Right><Down><Tab><Tab><CtrlBS>16<Tab><CtrlBS>40<Tab><CtrlBS>5<F2>x"),
              rcCommandError);
    // Mode 5 is in byte 1, buffer ID 5 in byte 2, offset 16 in bytes 3 to 5 and length 40 (0x28)
    // in bytes 6 to 8. The final x of the script closes the error box.
    EXPECT_EQ(last().cdb, (Bytes{0x3B, 0x05, 0x05, 0, 0, 0x10, 0, 0, 0x28, 0}));
    EXPECT_EQ(last().dataOut, bytes(40, 9));

    // 16777216 is 2^24, one more than the three offset bytes hold, and 256 is one more than the ID
    // byte holds. After a refusal the cursor is on the refused field, so the script corrects the
    // offset without a Tab. F3 then leaves the form with nothing sent.
    EXPECT_EQ(run(WriteBufferScreen, "<Tab><Tab><CtrlBS>16777216<F2>x<CtrlBS>0<Tab><Tab><CtrlBS>256<F2>x<F3>"),
              kFormLeft);
    EXPECT_TRUE(boxShown("Invalid offset"));
    EXPECT_TRUE(boxShown("Invalid Buffer Id"));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(DataFormsTest, ReadLongSavesTheLongBlockOfTheTypedLba)
{
    useDrive(std::make_unique<EmulatedDevice>(std::make_unique<FamilyDrive>(emulatedGarnetFcal)));
    // ReadLongScreen also takes the target table, so it does not fit FormEntry and is called
    // without run(). Only the entry of the drive under test is filled in.
    TargetTable table{};
    table[kDriveId].targetId = kDriveId;
    table[kDriveId].driveClass = 11;
    table[kDriveId].layout.blockSize = 728;
    // BINARY, LBA 5, the dump left with F3.
    keysscript(console, "<CtrlBS>2<Tab> <Tab><CtrlBS>5<Tab><CtrlBS>long.out<F2><F3>");
    EXPECT_EQ(ReadLongScreen(table, &handle, store), rcOk);
    // Bytes 7 and 8 ask for 0x0220 = 544 bytes: the 512 data bytes compared with the medium below,
    // and 32 more that are only counted.
    EXPECT_EQ(last().cdb, (Bytes{0x3E, 0, 0, 0, 0, 5, 0, 0x02, 0x20, 0}));
    const Bytes saved = bytesOf("long.out");
    ASSERT_EQ(saved.size(), 544u);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 512), medium(5, 1));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
