#include <gtest/gtest.h>

#include <string>

#include "forms/option_store.h"
#include "modepages/mode_editor.h"
#include "modepages/mode_forms.h"
#include "platform/result_code.h"
#include "tests/iscsi/tgtd_lun_fixture.h"
#include "tests/support/screen_reading.h"

namespace {

constexpr uint8_t kTarget = 3;
// The page list entries of the caching page and the vendor page.
constexpr uint8_t kCachingEntry = 7;
constexpr uint8_t kVendorEntry = 1;

// The mode page editor's second mode screen, run by keys against the second tgtd LUN at ID 3.
struct TgtdModeScreens : TgtdLunTest {
    OptionStore store;

    void SetUp() override
    {
        startlun(kTarget, 2);
        optionstoreinit(store);
        uint16_t target = kTarget;
        optionput(store, "TargetID", 2, &target);
    }

    uint16_t edit(uint8_t entry, std::string_view keys)
    {
        console.shown.clear();
        keysscript(console, keys);
        uint16_t answer = ModePageEdit(&adapter, entry, store);
        EXPECT_EQ(console.keysLeft(), 0u);
        return answer;
    }
    // WCE as the page form shows it when the last key is read.
    std::string wce() const { return screenrow(console.shown.back(), 11).substr(46, 6); }
    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
};

TEST_F(TgtdModeScreens, WriteCacheToggledSelectedShownAndRestored)
{
    ASSERT_EQ(edit(kCachingEntry, "<F2><F3>"), rcLeft);
    const std::string before = wce();
    ASSERT_TRUE(before == "WCE 0 " || before == "WCE 1 ") << before;
    // WCE is the page's first changeable item: the focus is on it, Space turns it over.
    const ConsoleCell& box = console.shown.back().cells[10][50];
    EXPECT_EQ(box.foreground, 14);
    EXPECT_EQ(box.background, 1);
    const std::string toggled = before == "WCE 0 " ? "WCE 1 " : "WCE 0 ";

    EXPECT_EQ(edit(kCachingEntry, "<F2> <F4><F2>"), rcOk);
    EXPECT_FALSE(wasShown(17, "Check condition"));
    EXPECT_EQ(edit(kCachingEntry, "<F2><F3>"), rcLeft);
    EXPECT_EQ(wce(), toggled);

    EXPECT_EQ(edit(kCachingEntry, "<F2> <F4><F2>"), rcOk);
    EXPECT_EQ(edit(kCachingEntry, "<F2><F3>"), rcLeft);
    EXPECT_EQ(wce(), before);
}

TEST_F(TgtdModeScreens, SavedValuesAreRefusedWithTheirSenseAndTheEmptyVendorPageShowsNoField)
{
    EXPECT_EQ(edit(kCachingEntry, "<Tab><Down><Down><F2><Enter><F4><F3>"), rcLeft);
    EXPECT_TRUE(wasShown(17, "Check condition received on ModeSense."));
    EXPECT_TRUE(wasShown(21, "ILLEGAL REQUEST: Saving parameters not supported"));
    // Nothing was sensed: F4 has nothing to select and no field was added.
    EXPECT_FALSE(wasShown(17, "Mode Select"));
    EXPECT_FALSE(wasShown(11, "WCE"));

    EXPECT_EQ(edit(kVendorEntry, "<Tab><Up><Up><F2><F3>"), rcLeft);
    // Labels only: every field lies past the page's end.
    EXPECT_TRUE(wasShown(11, "QPE"));
    EXPECT_EQ(screenrow(console.shown.front(), 11), std::string(80, ' '));
    for (const ConsoleScreen& screen : console.shown) {
        if (screenrow(screen, 11).find("QPE") != std::string::npos) {
            EXPECT_EQ(screenrow(screen, 11).substr(13, 2), "  ");
            EXPECT_EQ(screen.cells[10][13].background, 0);
        }
    }
}

} // namespace
