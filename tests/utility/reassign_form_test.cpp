#include <string>
#include <vector>

#include "tests/utility/drive_utility_fixture.h"
#include "utility/utility_forms.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kReassign = {0x07, 0, 0, 0, 0, 0};
constexpr uint8_t kShiftF6 = 0x59;   // the scan code of Shift+F6 is the byte of "Y"

struct ReassignFormTest : DriveUtilityTest {
    Bytes reassigned() const
    {
        for (const RecordedRequest& request : drive->recorder().requests()) {
            if (request.cdb[0] == 0x07) {
                return request.dataOut;
            }
        }
        return {};
    }
};

TEST_F(ReassignFormTest, ABlockIsReassignedAfterYAndNothingElseIsSent)
{
    keysscript(console, "<CtrlBS>2<Tab><Tab><CtrlBS>4660<F2>y");
    EXPECT_EQ(ReassignScreen(&handle, store), rcOk);
    EXPECT_EQ(cdbs(), std::vector<Bytes>{kReassign});
    EXPECT_EQ(reassigned(), (Bytes{0, 0, 0, 4, 0, 0, 0x12, 0x34}));
    EXPECT_TRUE(boxShown("Reassign LBA 4660 of target 2? The block's data may be lost."));
    EXPECT_TRUE(wasShown(24, "Press Y to reassign, any other key to cancel."));
    EXPECT_EQ(cells(17, 27, 25), "Reassigning LBA 0x1234   ");
    EXPECT_EQ(cells(20, 1, 80), std::string(80, ' '));   // the question is gone
    EXPECT_EQ(stored("ReassignLBA"), 4660u);
}

TEST_F(ReassignFormTest, AnyOtherAnswerSendsNothingAndKeepsTheForm)
{
    keysscript(console, "<CtrlBS>2<F2>n<F2>");
    console.extended(kShiftF6);
    keysscript(console, "<F2>");
    console.extendedE0('y');
    keysscript(console, "<F3>");
    EXPECT_EQ(ReassignScreen(&handle, store), kFormLeft);
    EXPECT_TRUE(cdbs().empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReassignFormTest, APlaceIsTranslatedThenItsBlockReassigned)
{
    keysscript(console, "<CtrlBS>2<Tab> <Tab><CtrlBS>1<Tab><CtrlBS>2<Tab><CtrlBS>3<F2>Y");
    EXPECT_EQ(ReassignScreen(&handle, store), rcOk);
    ASSERT_EQ(cdbs().size(), 3u);
    EXPECT_EQ(cdbs()[0][0], 0x1D);
    EXPECT_EQ(cdbs()[1][0], 0x1C);
    EXPECT_EQ(reassigned(), (Bytes{0, 0, 0, 4, 0, 0, 0x05, 0x03}));
    EXPECT_TRUE(boxShown("Reassign LBA 1283 of target 2? The block's data may be lost."));
    EXPECT_EQ(stored("ReassignCylinder"), 1u);
    EXPECT_EQ(stored("ReassignTranslate"), 1u);
}

TEST_F(ReassignFormTest, AShortTranslationAnswerReassignsNothing)
{
    shortanswer(0x1C, 9);
    keysscript(console, "<CtrlBS>2<Tab> <Tab><CtrlBS>1<F2>x");
    EXPECT_EQ(ReassignScreen(&handle, store), rcFailed);
    EXPECT_TRUE(boxShown("The drive's translation answer is not usable."));
    EXPECT_FALSE(boxShown("Reassign LBA"));
    EXPECT_TRUE(reassigned().empty());
    EXPECT_EQ(cdbs().size(), 2u);
}

TEST_F(ReassignFormTest, ACylinderPast24BitsIsRefusedAndAFailedReassignReported)
{
    keysscript(console, "<CtrlBS>2<Tab> <Tab><CtrlBS>16777217<F2> <F3>");
    EXPECT_EQ(ReassignScreen(&handle, store), kFormLeft);
    EXPECT_TRUE(boxShown("Cylinder must be 0 to 16777215."));
    EXPECT_TRUE(cdbs().empty());

    store = OptionStore{};
    checkcondition(0x07, 1, sense::kNoSpareLeft);
    keysscript(console, "<CtrlBS>2<Tab><Tab><CtrlBS>9<F2>y ");
    EXPECT_EQ(ReassignScreen(&handle, store), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Reassign Blocks."));
    EXPECT_EQ(cdbs(), std::vector<Bytes>{kReassign});
}

} // namespace
