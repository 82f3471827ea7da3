#include <cstring>
#include <string>
#include <vector>

#include "tests/utility/drive_utility_fixture.h"
#include "utility/utility_forms.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct ReadDefectDataFormTest : DriveUtilityTest {
    void SetUp() override
    {
        DriveUtilityTest::SetUp();
        DiskConfig config;
        config.primaryDefects = 250;
        useDisk(config);
    }
    void put16(const char* key, uint16_t value) { optionput(store, key, 2, &value); }
    std::string file() const { return scratch.read("DFCTDATA.OUT"); }
    // The file's first two lines.
    std::string totals() const { return file().substr(0, file().find("\r\n", file().find("\r\n") + 2) + 2); }
};

TEST_F(ReadDefectDataFormTest, F4FillsInTheListLengthAndF2WritesTheList)
{
    keysscript(console, "<CtrlBS>2<F4><F2>");
    EXPECT_EQ(ReadDefectDataRun(&handle, store), rcOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0xB7, 0x1C, 0, 0, 0, 0, 0, 0, 0, 0x08, 0, 0},
                                          {0xB7, 0x1C, 0, 0, 0, 0, 0, 0, 0x07, 0xD8, 0, 0}}));
    EXPECT_TRUE(wasShown(14, "Length (# of entries)  250       "));
    EXPECT_EQ(totals(), "Total Number of defects: 250\r\nNumber of defects returned: 250\r\n");
    EXPECT_NE(file().find("\r\n    249 "), std::string::npos);
    EXPECT_EQ(cells(22, 24, 32), "Processing entry   240          ");
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReadDefectDataFormTest, AskingForNoneOrTooManyIsSaidInAnInformationBox)
{
    struct Case {
        const char* length;
        const char* notice;
        uint8_t allocation[2];
        const char* returned;
    };
    const Case cases[] = {
        {"0", "Requested lenght of 0. Returning actual list length.", {0, 8}, "0"},
        {"8192", "Requested list too large. Returning largest possible list...", {0xFF, 0xF0}, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        drive->recorder().clear();
        console.shown.clear();
        keysscript(console, std::string("<CtrlBS>2<Tab><Tab><Tab><Tab><CtrlBS>") + c.length + "<F2>x");
        EXPECT_EQ(ReadDefectDataRun(&handle, store), rcOk);
        EXPECT_TRUE(boxShown(c.notice));
        ASSERT_EQ(cdbs().size(), 1u);
        EXPECT_EQ(cdbs()[0][8], c.allocation[0]);
        EXPECT_EQ(cdbs()[0][9], c.allocation[1]);
        EXPECT_EQ(totals(), std::string("Total Number of defects: 250\r\nNumber of defects returned: ") + c.returned +
                                "\r\n");
    }
}

TEST_F(ReadDefectDataFormTest, ThePListChoiceStartsFromLplistAndOnlyRddplistIsWritten)
{
    put16("RDDPLIST", 1);
    put16("LPLIST", 0);
    keysscript(console, "<Tab><Tab>   <Tab><Tab><CtrlBS>50<F3>");
    EXPECT_EQ(ReadDefectDataRun(&handle, store), kFormLeft);
    EXPECT_TRUE(wasShown(10, "Primary Defect List (P-LIST)  NO "));
    EXPECT_EQ(stored("RDDPLIST"), 1u);   // NO, then Space three times
    EXPECT_EQ(stored("LPLIST"), 0u);
    EXPECT_EQ(stored("RDDLength"), 0u);   // read (and so added), never written
    EXPECT_TRUE(cdbs().empty());

    OptionStore fresh;
    optionstoreinit(fresh);
    store = fresh;
    put16("RDDPLIST", 0);
    keysscript(console, "<F3>");
    ReadDefectDataRun(&handle, store);
    EXPECT_EQ(cells(10, 40, 3), "YES");
    EXPECT_EQ(stored("LPLIST"), 1u);
    EXPECT_EQ(stored("RDDGLIST"), 1u);
    EXPECT_EQ(stored("RDDFormat"), 1u);
}

TEST_F(ReadDefectDataFormTest, AFileNameOf160CharactersIsUsedWhole)
{
    const std::string name = std::string(156, 'D') + ".OUT";
    optionput(store, "RDDFName", static_cast<uint16_t>(name.size() + 1), name.c_str());
    keysscript(console, "<CtrlBS>2<F2>x");   // x: the notice of length 0
    EXPECT_EQ(ReadDefectDataRun(&handle, store), rcOk);
    EXPECT_TRUE(std::filesystem::exists(scratch.file(name)));
    char kept[200] = {};
    ASSERT_EQ(optionget(store, "RDDFName", sizeof kept, kept), 161);
    EXPECT_EQ(std::string(kept), name);
}

TEST_F(ReadDefectDataFormTest, F4RefusesATargetOutsideTheBusAndStays)
{
    keysscript(console, "<CtrlBS>16<F4> <CtrlBS>2<F4><F3>");
    EXPECT_EQ(ReadDefectDataRun(&handle, store), kFormLeft);
    EXPECT_TRUE(boxShown("Invalid target"));
    EXPECT_EQ(cdbs().size(), 1u);   // only after the second F4
    EXPECT_EQ(cells(14, 40, 4), "250 ");
}

} // namespace
