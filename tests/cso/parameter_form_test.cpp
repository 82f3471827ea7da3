#include <cstring>
#include <string>

#include "cso/cso_parameter_form.h"
#include "forms/event.h"
#include "forms/option_store.h"
#include "tests/cso/cso_fixture.h"
#include "tests/support/screen_reading.h"

namespace {

constexpr uint8_t kF2 = 0x3C;
constexpr uint8_t kF3 = 0x3D;
constexpr uint8_t kF4 = 0x3E;
constexpr uint8_t kF5 = 0x3F;
constexpr uint8_t kRight = 0x4D;

struct CsoFormTest : CsoTest {
    OptionStore store;


    uint32_t stored32(const char* key) const
    {
        uint32_t value = 0xDEADBEEF;
        optionget(store, key, 4, &value);
        return value;
    }
    uint16_t stored16(const char* key) const
    {
        uint16_t value = 0xBEEF;
        optionget(store, key, 2, &value);
        return value;
    }
    void put32(const char* key, uint32_t value) { optionput(store, key, 4, &value); }
    void put16(const char* key, uint16_t value) { optionput(store, key, 2, &value); }
    void putText(const char* key, const char* text)
    {
        optionput(store, key, static_cast<uint16_t>(std::strlen(text) + 1), text);
    }
    // Row n selected with its LBAs.
    void selectRow(int n, uint32_t minLba, uint32_t maxLba)
    {
        put16(("CSOTestYN" + std::to_string(n)).c_str(), 1);
        put32(("CSOMinLBA" + std::to_string(n)).c_str(), minLba);
        put32(("CSOMaxLBA" + std::to_string(n)).c_str(), maxLba);
    }
};

TEST_F(CsoFormTest, FreshStoreShowsTheDefaultsAndKeepsThemOnExit)
{
    console.extended(kF5).extended(kF3);
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcLeft);
    // Shown last: the parameter view.
    EXPECT_EQ(cells(6, 1, 47), "Read vs. Write  80  %        Test Pattern  Rand");
    EXPECT_EQ(cells(8, 1, 56), "Min LBA's 1        Max LBA's 100       Length is Random ");
    EXPECT_EQ(cells(12, 1, 42), "Test Every  10       Ops  Secs Mins Rand  ");
    EXPECT_EQ(cells(19, 1, 34), "Restart Timeout:  60      Seconds ");
    EXPECT_EQ(cells(21, 1, 22), "Overlap Targets? NO   ");
    EXPECT_EQ(ConsoleCellAt(5, 1).foreground, 3);

    const struct {
        const char* key;
        uint32_t value;
        bool wide;
    } expected[] = {
        {"CSOTestYN0", 0, false},      {"CSOWrtProt15", 1, false},     {"CSOMinLBA3", 0, true},
        {"CSOMaxLBA3", 0, true},       {"CSOLogYN9", 0, false},        {"CSORWRatio", 80, true},
        {"CSOTranMinLBAs", 1, true},   {"CSOTranMaxLBAs", 100, true},  {"CSOMcPeriod", 10, true},
        {"CSOMTPeriod", 100, true},    {"CSOErrRestartTO", 60, true},  {"CSORWTestPat", 0, false},
        {"CSOTranLen", 0, false},      {"CSOMcPerform", 0, false},     {"CSOMcPattern", 0, false},
        {"CSOMcUnit", 2, false},       {"CSOMTSwitchPat", 1, false},   {"CSOMTSwitchUnit", 0, false},
        {"CSOErrStopOnErr", 0, false}, {"CSOErrRestartDrive", 0, false}, {"CSOExtendYN", 1, false},
        {"CSOOverlapYN", 0, false},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.wide ? stored32(e.key) : stored16(e.key), e.value) << e.key;
    }
    char name[81] = {};
    optionget(store, "CSOLogFN12", sizeof name, name);
    EXPECT_STREQ(name, "csolog12.out");
}

TEST_F(CsoFormTest, TargetViewRowsAndKeyLine)
{
    selectRow(3, 0x10, 2000);
    console.extended(kF3);
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcLeft);
    EXPECT_EQ(cells(1, 26, 31), "Orvane Storage Systems Division");
    EXPECT_EQ(ConsoleRowText(4).substr(0, 75),
              "Target  Test?  Write Protect?  Min LBA    Max LBA    Log?      Log Filename");
    EXPECT_EQ(ConsoleRowText(5).substr(0, 72),
              "   0    NO         YES        0          0           NO     csolog0.out ");
    EXPECT_EQ(cells(8, 1, 45), "   3    YES        YES        16         2000");
    EXPECT_EQ(ConsoleRowText(20).substr(0, 8), "   15   ");
    EXPECT_EQ(ConsoleRowText(24).substr(11, 60), "F2 Run CSO  F3 Exit    F4 Read Cap.  F5 Toggle Parms/Targets");
}

TEST_F(CsoFormTest, ValidationRefusesBadRangesWithTheFocusOnMinLba)
{
    struct Case {
        uint32_t minLba;
        uint32_t maxLba;
        const char* message;   // nullptr: accepted
    };
    const Case cases[] = {
        {10, 5, "Min. LBA cannot be greater than Max. LBA"},
        {0, 0, "LBA range less than the minimun transfer length."},
        {0, 1, nullptr},
    };
    for (const Case& c : cases) {
        store = OptionStore{};
        selectRow(4, c.minLba, c.maxLba);
        put32("CSOMinLBA2", 50);   // an unselected row with bad LBAs
        put32("CSOMaxLBA2", 1);
        std::unique_ptr<Screen> screen = CsoParameterScreenBuild(store);
        ASSERT_NE(screen, nullptr);
        CsoSettings settings;
        if (c.message == nullptr) {
            EXPECT_EQ(CsoValidateForm(*screen, settings), rcOk);
            EXPECT_EQ(settings.targets[4].selected, 1);
            EXPECT_EQ(settings.targets[4].maxLba, 1u);
            EXPECT_EQ(settings.targets[2].selected, 0);
            continue;
        }
        console.key(' ');
        EXPECT_EQ(CsoValidateForm(*screen, settings), rcFailed);
        EXPECT_NE(ConsoleRowText(17).find(c.message), std::string::npos) << ConsoleRowText(17);
        EXPECT_EQ(ConsoleCellAt(17, 40).background, 4);
        ASSERT_NE(screen->focused, nullptr);
        EXPECT_EQ(screen->focused->id, 500);
        EXPECT_EQ(screen->focused->kind(), itemEntryField);
    }
}

TEST_F(CsoFormTest, DuplicateLogNamesAreRefusedOnTheSecond)
{
    selectRow(1, 0, 100);
    selectRow(6, 0, 100);
    put16("CSOLogYN1", 1);
    put16("CSOLogYN6", 1);
    putText("CSOLogFN1", "same.out");
    putText("CSOLogFN6", "./same.out");
    std::unique_ptr<Screen> screen = CsoParameterScreenBuild(store);
    ASSERT_NE(screen, nullptr);
    CsoSettings settings;
    console.key(' ');
    EXPECT_EQ(CsoValidateForm(*screen, settings), rcFailed);
    EXPECT_NE(ConsoleRowText(17).find("Targets 1 and 6 have the same Log Filename."), std::string::npos);
    EXPECT_EQ(screen->focused->id, 702);
    EXPECT_EQ(screen->focused->kind(), itemEntryField);
}

TEST_F(CsoFormTest, TabPassesOverUnselectedRows)
{
    selectRow(3, 0, 100);
    selectRow(7, 0, 100);
    std::unique_ptr<Screen> screen = CsoParameterScreenBuild(store);
    ASSERT_NE(screen, nullptr);
    focusset(*screen, CsoRowBase(3), itemSelectionBox);
    // Row 3: Test?, Write Protect?, Min, Max, Log?, Log Filename; then the Test? boxes of 4 to 6; then row 7.
    const std::vector<std::pair<uint16_t, ItemKind>> expected = {
        {401, itemSelectionBox}, {400, itemEntryField}, {401, itemEntryField}, {402, itemSelectionBox},
        {402, itemEntryField},   {500, itemSelectionBox}, {600, itemSelectionBox}, {700, itemSelectionBox},
        {800, itemSelectionBox}, {801, itemSelectionBox},
    };
    for (const auto& [id, kind] : expected) {
        console.key(keyTab);
        EventRecord event;
        screengetevent(event, *screen);
        // What the form does with the event.
        CsoFocusSkip(*screen, event, false);
        EXPECT_EQ(screen->focused->id, id);
        EXPECT_EQ(screen->focused->kind(), kind);
    }
    // Back from row 8's Test? box: row 7 is selected, so to its Log Filename.
    console.extended(0x0F);
    focusset(*screen, 900, itemSelectionBox);
    EventRecord event;
    screengetevent(event, *screen);
    CsoFocusSkip(*screen, event, false);
    EXPECT_EQ(screen->focused->id, 802);
    // Back from row 5's Test? box: row 4 is not selected.
    console.extended(0x0F);
    focusset(*screen, 600, itemSelectionBox);
    screengetevent(event, *screen);
    CsoFocusSkip(*screen, event, false);
    EXPECT_EQ(screen->focused->id, 500);
    EXPECT_EQ(screen->focused->kind(), itemSelectionBox);
}

TEST_F(CsoFormTest, ReadCapFillsEveryDigitOfALargeDrive)
{
    disk(5, 150000000);
    selectRow(5, 0, 100);
    std::unique_ptr<Screen> screen = CsoParameterScreenBuild(store);
    ASSERT_EQ(CsoReadCapacity(&handle, *screen, 5), rcOk);
    EXPECT_STREQ(entryfieldtext(*screen, 601), "149999999");
}

TEST_F(CsoFormTest, F4ReadsCapacityOnlyOnASelectedRow)
{
    disk(0, 5000);
    // Row 0 not selected: F4 does nothing. Selected (Space): its Max LBA gets the last LBA.
    console.extended(kF4).key(' ').extended(kF4).extended(kF3);
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcLeft);
    EXPECT_EQ(stored32("CSOMaxLBA0"), 4999u);
    size_t capacityReads = 0;
    for (const std::vector<uint8_t>& block : manager.blocks) {
        capacityReads += block[0] == 0x02 && block[0x40] == 0x25 ? 1 : 0;
    }
    EXPECT_EQ(capacityReads, 1u);
}

TEST_F(CsoFormTest, ReadCapOnAnAbsentDriveReportsTheBus)
{
    std::unique_ptr<Screen> screen = CsoParameterScreenBuild(store);
    console.key(' ');
    EXPECT_EQ(CsoReadCapacity(&handle, *screen, 9), rcCommandError);
    EXPECT_NE(ConsoleRowText(17).find("SCSI Bus or Controller Error."), std::string::npos);
    EXPECT_STREQ(entryfieldtext(*screen, 1001), "0");
}

TEST_F(CsoFormTest, ChoicesComeBackAsSaved)
{
    // Parameter view: focus on the first item; five Tabs reach Pattern, then Right twice picks "0's".
    console.extended(kF5);
    for (int i = 0; i < 6; ++i) {
        console.key(keyTab);
    }
    console.extended(kRight).extended(kRight).extended(kF3);
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcLeft);
    EXPECT_EQ(stored16("CSOMcPattern"), 2);
    console.extended(kF5).extended(kF3);
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcLeft);
    EXPECT_EQ(stored16("CSOMcPattern"), 2);
    EXPECT_EQ(cells(11, 39, 20), "Rand Seq  0's  1's  ");
}

TEST_F(CsoFormTest, RunFromTheFormEndsWithSuccess)
{
    disk(2);
    selectRow(2, 0, 999);
    console.extended(kF2);
    console.extended(kF3).key(' ');   // the run: F3 at once, then the closing notice
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcOk);
    EXPECT_EQ(trace().size(), 1u);
    EXPECT_EQ(stored16("CSOTestYN2"), 1);
}

} // namespace
