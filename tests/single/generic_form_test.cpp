#include <string>
#include <vector>

#include "single/single_forms.h"
#include "tests/single/single_fixture.h"

namespace {

using Cdb = std::vector<uint8_t>;

struct GenericFormTest : SingleCommandTest {
    std::string notice;

    // The keys typed into the form, its target set to the drive's ID first.
    uint16_t run(const std::string& keys)
    {
        keysscript(console, "<CtrlBS>2<Tab>" + keys);
        return GenericScreen(&handle, store, &notice);
    }
    static std::string times(const std::string& key, int count)
    {
        std::string keys;
        for (int i = 0; i < count; ++i) {
            keys += key;
        }
        return keys;
    }
    Cdb remembered() const
    {
        Cdb cdb(12, 0xEE);
        EXPECT_EQ(optionget(store, "genCDB", 12, cdb.data()), 12);
        return cdb;
    }
};

TEST_F(GenericFormTest, TheFocusSkipsTheBytesBeyondTheCdbLength)
{
    // CDB Length 6: Tab from byte 5 reaches the direction box (NONE chosen
    // there), Shift+Tab goes back to byte 5.
    EXPECT_EQ(run("<Left>" + times("<Tab>", 7) + "<Right><ShiftTab>7<F2>"), rcOk);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(last().cdb, (Cdb{0, 0, 0, 0, 0, 0x07}));
    EXPECT_EQ(last().direction, directionNone);

    // CDB Length 10 (as the form first opens): Enter in byte 9 reaches it too.
    drive->recorder().clear();
    store = OptionStore{};
    EXPECT_EQ(run("<Tab>" + times("<Enter>", 10) + "<Right><F2>"), rcOk);
    EXPECT_EQ(last().cdb, Cdb(10, 0));
    EXPECT_EQ(last().direction, directionNone);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(GenericFormTest, ABadCdbByteIsRefusedWithTheFocusOnIt)
{
    // "G7" in byte 3 of a Read Capacity: refused, nothing sent; the byte typed again.
    EXPECT_EQ(run("<Tab>25<Tab><Tab><Tab>G7<F2>x<CtrlBS>0<F2>"), rcOk);
    EXPECT_TRUE(boxShown("CDB byte 3 is not a hexadecimal byte."));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(last().cdb, (Cdb{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The answer of 8 bytes in the ZEPHALIN file, and how many came.
    EXPECT_EQ(notice, "8 of 255 bytes received.");
    ScsiStatus status;
    std::vector<uint8_t> capacity(8);
    ASSERT_EQ(ScsiReadCapacity(status, &handle, kDriveId, 0, 0, capacity), rcOk);
    EXPECT_EQ(scratch.read("filename.io"), ZephalinDumpText(capacity));
    EXPECT_EQ(remembered(), (Cdb{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(GenericFormTest, TheRememberedCdbIsShownWhenTheFormOpens)
{
    const Cdb inquiry = {0x12, 0, 0, 0, 0x24, 0, 0, 0, 0, 0, 0, 0xAB};
    optionput(store, "genCDB", 12, inquiry.data());
    EXPECT_EQ(run("<F3>"), kFormLeft);
    EXPECT_EQ(ConsoleRowText(12).substr(21, 48), "12  00  00  00  24  00  00  00  00  00  00  AB  ");
    EXPECT_EQ(remembered(), inquiry);
    EXPECT_TRUE(requests().empty());

    // A field that holds no byte is remembered as 00.
    EXPECT_EQ(run("<Right>" + times("<Tab>", 12) + "<CtrlBS>zz<F3>"), kFormLeft);
    EXPECT_EQ(remembered(), (Cdb{0x12, 0, 0, 0, 0x24, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
