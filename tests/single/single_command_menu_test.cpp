#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "emulator/family_drive.h"
#include "single/single_command_menu.h"
#include "tests/single/single_fixture.h"
#include "utility/data_file.h"

namespace {

struct SingleCommandMenuTest : SingleCommandTest {
    TargetTable table{};

    // A drive that takes long blocks at the drive's ID, every form's target.
    void SetUp() override
    {
        SingleCommandTest::SetUp();
        useDrive(std::make_unique<EmulatedDevice>(std::make_unique<FamilyDrive>(emulatedGarnetScsi)));
        table[kDriveId].targetId = kDriveId;
        table[kDriveId].driveClass = 12;
        table[kDriveId].layout.blockSize = 728;
        put16("TargetID", kDriveId);
    }
    void put16(const char* key, uint16_t value) { optionput(store, key, 2, &value); }
    uint16_t run(const std::string& keys)
    {
        keysscript(console, keys);
        return SingleCommandMenu(table, &handle, store);
    }
    // True when the success bar on row 21 showed exactly the text.
    bool barShown(const std::string& text) const
    {
        const std::string bar = std::string((70 - text.size()) / 2, ' ') + text;
        return wasShown(21, bar + std::string(70 - bar.size(), ' '));
    }
};

TEST_F(SingleCommandMenuTest, TheNumberOpensItsFormAndMovesTheListThere)
{
    EXPECT_EQ(run("12<Enter><F3><F3>"), kFormLeft);   // the last form was left with F3
    EXPECT_TRUE(wasShown(2, "Verify"));
    EXPECT_TRUE(requests().empty());
    // Back on the menu: "12) Verify" is the list's current entry, the field keeps "12".
    EXPECT_EQ(cells(8, 40, 10), "12) Verify");
    EXPECT_EQ(ConsoleCellAt(8, 40), (ConsoleCell{'1', 15, 7}));
    EXPECT_EQ(ConsoleCellAt(7, 40), (ConsoleCell{'1', 0, 7}));
    EXPECT_EQ(cells(17, 43, 2), "12");
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(SingleCommandMenuTest, NumbersOutsideTheMenuRunNothing)
{
    // Each Enter leaves the focus on the number field, where the next number is typed.
    EXPECT_EQ(run("0<Enter><CtrlBS>19<Enter><CtrlBS><Enter><F3>"), kFormLeft);
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(wasShown(2, "Verify"));
    EXPECT_EQ(ConsoleRowText(2).find("Single SCSI Command"), 30u);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(SingleCommandMenuTest, EnterInTheListRunsItsCurrentEntry)
{
    EXPECT_EQ(run("<Tab><Down><Down><Enter><F2><F3>"), rcOk);
    EXPECT_EQ(drive->recorder().opcodes(), std::vector<uint8_t>{0x34});
    EXPECT_TRUE(barShown("PreFetch Successful"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(SingleCommandMenuTest, EachEntrySucceedsWithItsOwnMessage)
{
    const std::string file = ZephalinDumpText(std::vector<uint8_t>(512, 0x5A));
    scratch.write("input.in", file);
    scratch.write("OUTPUT.OUT", file);
    for (const char* key : {"WriteLength", "WriteVerifyLength"}) {
        put16(key, 1);
    }
    struct Case {
        const char* keys;   // after the entry's number and Enter
        const char* message;
        uint8_t opcode;     // the entry's command, the last sent
    };
    const Case cases[] = {
        {"<Tab><Tab>25<F2>", "Generic Command Successful  8 of 255 bytes received.", 0x25},
        {"<F2>x", "Log Sense Successful", 0x4D},
        {"<F2>", "PreFetch Successful", 0x34},
        {"<F2><F3>", "Read Long Successful", 0x3E},
        {"<F2>", "Release Successful", 0x57},
        {"<F2>x", "Request Sense Successful", 0x03},
        {"<F2>", "Reserve Successful", 0x56},
        {"<F2>", "Single Device Reset Successful", 0x00},
        {"<F2>", "Rezero Successful", 0x01},
        {"<F2>", "Seek Successful", 0x2B},
        {"<F2>", "Synchronize Cache Successful", 0x35},
        {"<F2>", "Verify Successful", 0x2F},
        {"<F2>", "Write Successful", 0x2A},
        {"<F2>", "Write and Verify Successful", 0x2E},
        {"<F2>", "Write Buffer Successful", 0x3B},
        {"<F2>", "Write Long Successful", 0x3F},
        {"<F2>", "Write Same Successful", 0x41},
        // Page 2, parameter 1 of 4 bytes of zeros.
        {"<Tab><Tab><Tab><Tab><CtrlBS>2<Tab><CtrlBS>1<Tab><CtrlBS>4<Tab> <F2>", "Log Select Successful", 0x4C},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.message);
        drive->recorder().clear();
        EXPECT_EQ(run("<CtrlBS>" + std::to_string(i + 1) + "<Enter>" + c.keys + "<F3>"), rcOk);
        EXPECT_TRUE(barShown(c.message));
        ASSERT_FALSE(requests().empty());
        EXPECT_EQ(last().cdb[0], c.opcode);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(SingleCommandMenuTest, AFailedCommandShowsNoMessage)
{
    checkcondition(0x35, 1, sense::kLbaOutOfRange);
    EXPECT_EQ(run("11<Enter><F2>x<F3>"), rcCommandError);
    EXPECT_TRUE(wasShown(17, "Check condition received on Synchronize Cache."));
    EXPECT_FALSE(wasShown(21, "Successful"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
