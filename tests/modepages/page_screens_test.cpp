#include <optional>
#include <utility>

#include "tests/modepages/mode_screen_fixture.h"

namespace {

// A cell run of the page form as the Select Screen stands over it.
struct Seen {
    int column;
    int row;
    const char* text;
    uint16_t foreground;
    uint16_t background;
};
constexpr uint16_t kEditable = 15;   // an entry field or a box's current entry without focus: 15 on 7
constexpr uint16_t kOnGrey = 7;
constexpr uint16_t kReadOnly = 7;    // a text: 7 on 1
constexpr uint16_t kOnBlue = 1;

struct EntryCase {
    const char* name;
    const ModePageForm* form;
    std::optional<FamilyModel> family;   // none: the standard disk
    uint8_t kind;                         // Current, Default, Saved Values
    const char* editKeys;                 // after F2, the focus on the first editable item
    bool save;
    std::vector<std::pair<size_t, uint8_t>> edits;   // list bytes the edit changes
    std::vector<Seen> seen;
};

constexpr const char* kKindKeys[] = {"", "<Tab><Down>", "<Tab><Down><Down>"};
constexpr uint8_t kPageControls[] = {0x00, 0x80, 0xC0};

struct PageScreens : ModeScreenTest {
    void attachDrive(const std::optional<FamilyModel>& model)
    {
        if (model)
            family(*model);
        else
            standard();
    }
};

TEST_F(PageScreens, EachEntrySensesValuesAndMaskShowsItsFieldsByTheMaskAndSelectsOneEdit)
{
    const EntryCase cases[] = {
        {"header, Number of Blocks", &kModeHeaderForm, std::nullopt, 0, "<CtrlBS>1000", true,
         {{4, 0x00}, {5, 0x00}, {6, 0x03}, {7, 0xE8}},
         {{32, 13, "1000        ", kEditable, kOnGrey}, {32, 15, "512", kEditable, kOnGrey}, {32, 11, "0    ", kReadOnly, kOnBlue},
          {6, 13, "Number of Blocks", 7, 0}}},
        {"vendor page, default values", &kModePage00h, std::nullopt, 1, " ", false, {{14, 0x80}},
         {{14, 11, "1", kEditable, kOnGrey}, {24, 11, "0", kEditable, kOnGrey}, {8, 11, "QPE", 7, 0}}},
        {"error recovery, saved values", &kModePage01h, emulatedQuartzScsi, 2, " ", true, {{14, 0x40}},
         {{16, 11, "0", kEditable, kOnGrey}, {32, 11, "1", kEditable, kOnGrey}, {65, 15, "11   ", kReadOnly, kOnBlue}}},
        {"disconnect/reconnect", &kModePage02h, emulatedBerylScsi, 0, "<CtrlBS>64", false, {{14, 64}},
         {{30, 11, "64", kEditable, kOnGrey}, {16, 17, "00b", kEditable, kOnGrey}, {30, 13, "0      ", kReadOnly, kOnBlue}}},
        {"format device, nothing changeable", &kModePage03h, emulatedQuartzScsi, 0, "", false, {},
         {{30, 11, "16     ", kReadOnly, kOnBlue}, {5, 11, "Tracks per Zone", 7, 0}}},
        {"geometry, cylinders", &kModePage04h, emulatedBerylScsi, 0, "<CtrlBS>70000", false,
         {{14, 0x01}, {15, 0x11}, {16, 0x70}},
         {{30, 11, "70000", kEditable, kOnGrey}, {65, 11, "10     ", kReadOnly, kOnBlue}}},
        {"verify recovery, default values", &kModePage07h, emulatedGarnetScsi, 1, " ", false, {{14, 0x08}},
         {{16, 11, "1", kEditable, kOnGrey}, {65, 13, "11   ", kReadOnly, kOnBlue}}},
        {"caching, a bit and the retention priorities", &kModePage08h, emulatedJasperFcal, 0,
         " <Tab><Tab><Tab><Tab><Tab><Tab><Tab><CtrlBS>3<Tab><CtrlBS>4", false, {{14, 0x84}, {15, 0x34}},
         {{8, 11, "1", kEditable, kOnGrey}, {30, 13, "3", kEditable, kOnGrey}, {65, 13, "4", kEditable, kOnGrey},
          {17, 11, "0", kReadOnly, kOnBlue}}},
        {"peripheral device, saved values", &kModePage09h, emulatedBerylScsi, 2, "<CtrlBS>12", true, {{26, 12}},
         {{65, 12, "12", kEditable, kOnGrey}, {12, 14, "1", kReadOnly, kOnBlue}}},
        {"control", &kModePage0Ah, std::nullopt, 0, " ", false, {{14, 0x01}},
         {{16, 11, "1", kEditable, kOnGrey}, {16, 13, "0", kEditable, kOnGrey}, {16, 15, "0", kReadOnly, kOnBlue}}},
        {"notch", &kModePage0Ch, emulatedGarnetFcal, 0, "<CtrlBS>3", false, {{18, 0x00}, {19, 0x03}},
         {{64, 13, "3", kEditable, kOnGrey}, {32, 13, "15     ", kReadOnly, kOnBlue}}},
        {"port control", &kModePage19h, emulatedGarnetFcal, 0, "<CtrlBS>200", false, {{16, 0x00}, {17, 0xC8}},
         {{30, 13, "200", kEditable, kOnGrey}, {30, 11, "0  ", kReadOnly, kOnBlue}}},
        {"informational exceptions, method 6h to Fh", &kModePage1Ch, emulatedQuartzScsi, 0, "<Tab><Tab><Tab><Tab><Right>",
         false, {{15, 0x0F}},
         {{48, 14, "0h 3h 4h 6h ", 0, kOnGrey}, {60, 14, "Fh", kEditable, kOnGrey}, {16, 14, "0", kReadOnly, kOnBlue}}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        attachDrive(c.family);
        forget();
        const uint8_t code = c.form->pageCode;
        Bytes list = asList(answer(static_cast<uint8_t>(kPageControls[c.kind] >> 6), code));
        for (auto [at, value] : c.edits)
            list[at] = value;
        console.shown.clear();
        std::string keys = std::string(kKindKeys[c.kind]) + "<F2>" + c.editKeys + "<F4>" + (c.save ? " " : "") + "<F2>";
        EXPECT_EQ(edit(c.form, keys), rcOk);
        const uint8_t save = c.save ? 0x01 : 0x00;
        EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x1A, 0x00, static_cast<uint8_t>(kPageControls[c.kind] | code), 0x00, 0xFF, 0x00},
                                              {0x1A, 0x00, static_cast<uint8_t>(0x40 | code), 0x00, 0xFF, 0x00},
                                              {0x15, static_cast<uint8_t>(0x10 | save), 0x00, 0x00,
                                               static_cast<uint8_t>(list.size()), 0x00}}));
        EXPECT_EQ(last().dataOut, list);
        for (const Seen& seen : c.seen) {
            std::string text = seen.text;
            EXPECT_EQ(shownCells(seen.row, seen.column, static_cast<int>(text.size())), text);
            EXPECT_EQ(shownCell(seen.row, seen.column).foreground, seen.foreground) << text;
            EXPECT_EQ(shownCell(seen.row, seen.column).background, seen.background) << text;
        }
    }
}

} // namespace

namespace {

TEST_F(PageScreens, SavedValuesShowAnEditSelectedWithSaveAfterPowerOnAndNotOneSelectedWithout)
{
    family(emulatedBerylScsi);
    EXPECT_EQ(edit(&kModePage04h, "<F2><CtrlBS>70000<F4> <F2>"), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x15, 0x11, 0x00, 0x00, 36, 0x00}));
    EXPECT_EQ(edit(&kModePage04h, "<F2><CtrlBS>5000<F4><F2>"), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x15, 0x10, 0x00, 0x00, 36, 0x00}));
    drive->disk().powerOn();
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDrive), rcCommandError);
    drive->recorder().clear();
    EXPECT_EQ(edit(&kModePage04h, "<Tab><Down><Down><F2><F3>"), rcLeft);
    EXPECT_EQ(cdbs().front(), (Bytes{0x1A, 0x00, 0xC4, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(shownCells(11, 30, 9), "70000    ");
    EXPECT_EQ(edit(&kModePage04h, "<Tab><Up><Up><F2><F3>"), rcLeft);
    EXPECT_EQ(cdbs().back(), (Bytes{0x1A, 0x00, 0x44, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(shownCells(11, 30, 9), "70000    ");
}

TEST_F(PageScreens, ARepeatedSenseShowsTheNewValuesInPlaceOfTheOld)
{
    family(emulatedBerylScsi);
    EXPECT_EQ(edit(&kModePage04h, "<F2><CtrlBS>70000<F4><F2>"), rcOk);
    console.shown.clear();
    // Default values, then current values again on one screen.
    EXPECT_EQ(edit(&kModePage04h, "<Tab><Down><F2><ShiftTab><Up><F2><F3>"), rcLeft);
    EXPECT_TRUE(wasShown(11, "    Number of Cylinders      1639"));
    EXPECT_EQ(shownCells(11, 5, 35), "Number of Cylinders      70000     ");
    EXPECT_EQ(shownCells(11, 40, 35), "Number of Heads          10        ");
}

TEST_F(PageScreens, ASelectAfterTheTargetChangedIsRefusedUntilTheDataComesFromThatTarget)
{
    standard();
    EXPECT_EQ(edit(&kModePage08h, "<F2><ShiftTab><ShiftTab><CtrlBS>5<F4><Enter><CtrlBS>3<F4><F2>"), rcOk);
    EXPECT_TRUE(wasShown(17, "Target changed: F2 senses it first"));
    EXPECT_EQ(cdbs().size(), 3u);
    EXPECT_EQ(last().cdb[0], 0x15);
}

TEST_F(PageScreens, NumberOfBlocksTakesEveryThirtyTwoBitCountAndRefusesMore)
{
    standard();
    EXPECT_EQ(edit(&kModeHeaderForm,
                   "<F2><CtrlBS>0x100000000<F4><Enter><Enter><CtrlBS>0xFFFFFFFF<F4><F2><Enter><F3>"),
              rcLeft);
    EXPECT_TRUE(wasShown(17, "Field Value cannot exceed 4294967295,id:1004, value:100000000"));
    EXPECT_TRUE(wasShown(17, "Program Error, ModeSelect Failed"));
    // The list goes out as entered; this drive refuses density code FFh.
    EXPECT_TRUE(wasShown(17, "Check condition received on ModeSelect."));
    EXPECT_EQ(last().cdb, (Bytes{0x15, 0x10, 0x00, 0x00, 28, 0x00}));
    EXPECT_EQ(Bytes(last().dataOut.begin() + 4, last().dataOut.begin() + 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(PageScreens, WithoutABlockDescriptorTheHeaderFormShowsNoBlockNumbers)
{
    DiskConfig config;
    config.modeBlockDescriptor = false;
    standard(config);
    Bytes list = asList(answer(0, 0x00));
    EXPECT_EQ(list[3], 0x00);
    EXPECT_EQ(edit(&kModeHeaderForm, "<F2><F4><F2>"), rcOk);
    EXPECT_EQ(last().dataOut, list);
    EXPECT_EQ(shownCells(11, 6, 31), "Medium Type               0    ");
    EXPECT_EQ(shownCells(13, 6, 40), "Number of Blocks                        ");
    EXPECT_EQ(shownCells(15, 6, 40), "Block Length                            ");
}

TEST_F(PageScreens, AValueOverItsByteIsRefusedWithItsMessageAndTheFocusGoesToIt)
{
    family(emulatedBerylScsi);
    EXPECT_EQ(edit(&kModePage09h, "<F2><CtrlBS>300<F4><Enter><Enter><CtrlBS>12<F4><F2>"), rcOk);
    EXPECT_TRUE(wasShown(17, "Field Value cannot exceed 255,id:1006, value:0000012C"));
    EXPECT_TRUE(wasShown(17, "Program Error, ModeSelect Failed"));
    EXPECT_EQ(cdbs().size(), 3u);
    EXPECT_EQ(last().dataOut[12 + 14], 12);
}

TEST_F(PageScreens, AMethodOutsideTheBoxIsItsOwnEntryAndGoesBackUnchanged)
{
    family(emulatedOnyxFcal);
    Bytes list = asList(answer(0, 0x1C));
    EXPECT_EQ(list[12 + 3] & 0x0F, 0x02);
    EXPECT_EQ(edit(&kModePage1Ch, "<F2><F4><F2>"), rcOk);
    EXPECT_EQ(last().dataOut, list);
    EXPECT_EQ(shownCells(14, 48, 15), "3h 4h 6h Fh 2h ");
    EXPECT_EQ(shownCell(14, 60).foreground, 15);
}

TEST_F(PageScreens, APageTheDriveLacksOrABadTargetLeavesNothingToSelect)
{
    standard();
    EXPECT_EQ(edit(&kModePage09h, "<CtrlBS>16<F2><Enter><CtrlBS>3<F2><Enter><F4><F3>"), rcLeft);
    EXPECT_TRUE(wasShown(17, "Invalid target"));
    EXPECT_TRUE(wasShown(17, "Check condition received on ModeSense."));
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x1A, 0x00, 0x09, 0x00, 0xFF, 0x00}}));
}

} // namespace
