#include <string>
#include <vector>

#include "single/single_forms.h"
#include "tests/single/single_fixture.h"

namespace {

using Cdb = std::vector<uint8_t>;
using FormEntry = uint16_t (*)(AdapterHandle*, OptionStore&);

struct NoDataFormsTest : SingleCommandTest {
    // The keys typed into the form from an empty store, its target set to the drive's ID first.
    uint16_t run(FormEntry form, const std::string& keys)
    {
        store = OptionStore{};
        keysscript(console, "<CtrlBS>2<Tab>" + keys);
        return form(&handle, store);
    }
};

TEST_F(NoDataFormsTest, EachFormSendsItsCommandWithTheTypedValues)
{
    struct Case {
        const char* name;
        FormEntry form;
        std::string keys;
        Cdb cdb;
    };
    const Case cases[] = {
        {"Pre-Fetch as it opens", PreFetchScreen, "<F2>", {0x34, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0}},
        {"Pre-Fetch immediate", PreFetchScreen, " <Tab><CtrlBS>10<Tab><CtrlBS>0x1234<F2>",
         {0x34, 0x02, 0, 0, 0x12, 0x34, 0, 0, 10, 0}},
        {"Rezero Unit", RezeroScreen, "<F2>", {0x01, 0, 0, 0, 0, 0}},
        {"Seek", SeekScreen, "<CtrlBS>999<F2>", {0x2B, 0, 0, 0, 0x03, 0xE7, 0, 0, 0, 0}},
        {"Release", ReleaseScreen, "<F2>", {0x57, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Reserve", ReserveScreen, "<F2>", {0x56, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Synchronize Cache immediate", SyncCacheScreen, " <Tab><CtrlBS>0<Tab><CtrlBS>16<F2>",
         {0x35, 0x02, 0, 0, 0, 16, 0, 0, 0, 0}},
        {"Verify 255 blocks", VerifyScreen, "<F2>", {0x2F, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0}},
        {"Verify at an LBA", VerifyScreen, "<CtrlBS>1<Tab><CtrlBS>70000<F2>",
         {0x2F, 0, 0, 0x01, 0x11, 0x70, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive->recorder().clear();
        EXPECT_EQ(run(c.form, c.keys), rcOk);
        EXPECT_EQ(cdbs(), std::vector<Cdb>{c.cdb});
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    // Reset Device: the reset, then Test Unit Ready takes its unit attention.
    drive->recorder().clear();
    EXPECT_EQ(run(ResetDeviceScreen, "<F2>"), rcOk);
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].kind, deviceReset);
    EXPECT_EQ(requests()[1].cdb, (Cdb{0, 0, 0, 0, 0, 0}));
}

TEST_F(NoDataFormsTest, RefusedValuesSendNothingAndKeepTheFormOpen)
{
    // Length 256: refused; F3 then leaves with the typed values stored.
    EXPECT_EQ(run(VerifyScreen, "<CtrlBS>256<Tab><CtrlBS>7<F2>x<F3>"), kFormLeft);
    EXPECT_TRUE(boxShown("Invalid length"));
    EXPECT_EQ(stored("VerifyLength") & 0xFFFF, 256u);
    EXPECT_EQ(stored("VerifyLBA"), 7u);
    // Target 16: refused, the focus back on the target field, where 2 is typed.
    EXPECT_EQ(run(VerifyScreen, "<CtrlBS>10<ShiftTab><CtrlBS>16<F2>x<CtrlBS>2<F2>"), rcOk);
    EXPECT_TRUE(boxShown("Invalid target"));
    EXPECT_EQ(cdbs(), std::vector<Cdb>{(Cdb{0x2F, 0, 0, 0, 0, 0, 0, 0, 10, 0})});
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(NoDataFormsTest, ACheckConditionIsReportedUnderTheCommandsNameAndEndsTheForm)
{
    checkcondition(0x35, 1, sense::kLbaOutOfRange);
    EXPECT_EQ(run(SyncCacheScreen, "<F2>x"), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Synchronize Cache."));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
