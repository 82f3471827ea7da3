#include <string>
#include <vector>

#include "single/log_select_form.h"
#include "tests/single/single_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The form on drive 2; keys from the page control box on.
struct LogSelectFormTest : SingleCommandTest {
    uint16_t run(const std::string& keys)
    {
        keysscript(console, "<CtrlBS>2<Tab>" + keys);
        uint16_t result = LogSelectScreen(&handle, store);
        EXPECT_EQ(console.keysLeft(), 0u);
        return result;
    }
};

// A list of one parameter of zeros: page 2, parameter 1.
Bytes zerolist(uint8_t length)
{
    Bytes list(size_t{8} + length, 0);
    list[0] = 0x02;
    list[2] = static_cast<uint8_t>((length + 4) >> 8);
    list[3] = static_cast<uint8_t>(length + 4);
    list[5] = 0x01;
    list[7] = length;
    return list;
}

TEST_F(LogSelectFormTest, TheTypedPageAndParameterAreSentAsTheList)
{
    struct Case {
        const char* pageControl;   // keys on the page control box
        const char* length;
        Bytes cdb;
        Bytes list;
    };
    const Case cases[] = {
        {"", "4", {0x4C, 0, 0x40, 0, 0, 0, 0, 0, 12, 0}, zerolist(4)},
        {" ", "252", {0x4C, 0, 0xC0, 0, 0, 0, 0, 0x01, 0x04, 0}, zerolist(252)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        drive->recorder().clear();
        optionstoreinit(store);   // each case from the defaults
        // Page 2, pointer 1, the length, Input Data "NONE".
        ASSERT_EQ(run(std::string(c.pageControl) + "<Tab><Tab><Tab><CtrlBS>2<Tab><CtrlBS>1<Tab><CtrlBS>" + c.length +
                      "<Tab> <F2>"),
                  rcOk);
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(last().cdb, c.cdb);
        EXPECT_EQ(last().dataOut, c.list);
    }
    EXPECT_EQ(stored("LogSelectDataSrc"), 1u);
    EXPECT_EQ(stored("LogSelectPageControl"), 1u);
    EXPECT_EQ(stored("LogSelectLength"), 252u);
}

TEST_F(LogSelectFormTest, AParameterResetSendsAnEmptyListAndReadsNoFile)
{
    // Parameter Reset "Yes", Input Data "FILE" naming a file that is not there.
    ASSERT_EQ(run("<Tab> <Tab><Tab><Tab><Tab><Tab><Tab><Tab><CtrlBS>missing.bin<F2>"), rcOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x4C, 0x02, 0x40, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(last().length, 0u);
    EXPECT_FALSE(boxShown("Could not open input file"));
    EXPECT_EQ(stored("LogSelectPCR"), 1u);
}

TEST_F(LogSelectFormTest, ALengthAbove255IsRefusedAndNothingIsSent)
{
    ASSERT_EQ(run("<Tab><Tab><Tab><Tab><Tab><CtrlBS>256<F2>x<F3>"), rcLeft);
    EXPECT_TRUE(boxShown("Invalid length"));
    EXPECT_TRUE(cdbs().empty());
}

} // namespace
