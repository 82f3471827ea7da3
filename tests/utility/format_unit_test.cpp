#include <algorithm>
#include <string>
#include <vector>

#include "emulator/family_drive.h"
#include "emulator/family_profile.h"
#include "forms/colour_names.h"
#include "platform/dos_format.h"
#include "tests/utility/format_fixture.h"
#include "utility/format_unit_form.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kSenseBlockLength = {0x1A, 0, 0, 0, 0x0C, 0};
const Bytes kTestUnitReady = {0, 0, 0, 0, 0, 0};
const Bytes kSensePage0 = {0x1A, 0, 0, 0, 0xFF, 0};
const Bytes kSelect28 = {0x15, 0x10, 0, 0, 0x1C, 0};
const Bytes kRequestSense = {0x03, 0, 0, 0, 0x20, 0};
constexpr size_t kFastByte = 26;

// The standard disk's vendor page 0 holds the fast-format byte at 26 of the mode data.
void setfastbyte(EmulatedDevice& drive, uint8_t value) { drive.disk().modePages().find(0)->current[14] = value; }

// The texts the status column of a row showed, each once, in the order they came.
std::vector<std::string> statuses(const std::vector<ConsoleScreen>& screens, int row)
{
    std::vector<std::string> seen;
    for (const ConsoleScreen& screen : screens) {
        std::string text = screenrow(screen, row).substr(68, 5);
        if (text != "     " && (seen.empty() || seen.back() != text)) {
            seen.push_back(text);
        }
    }
    return seen;
}

TEST_F(FormatTest, TwoDrivesFormatAtOnceEachWithItsProgressAndItsOwnByteBack)
{
    DiskConfig reportsNotReady;
    DiskConfig reportsNoSense;
    reportsNoSense.formatProgress = progressNoSense;
    EmulatedDevice& two = disk(2, reportsNotReady);
    EmulatedDevice& four = disk(4, reportsNoSense);
    setfastbyte(two, 0x01);
    setfastbyte(four, 0x0C);
    keysscript(console, "<Tab><Tab> <Tab><CtrlBS>520<Tab><CtrlBS>1000<Tab><Tab> <Tab><Tab> <Tab><Tab><Tab> <F2>y");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcOk);

    EXPECT_TRUE(boxShown("Targets 2, 4 will be formatted. All their data will be lost."));
    EXPECT_TRUE(wasShown(24, "Press Y to format, any other key to go back."));
    EXPECT_EQ(cdbs(2), (std::vector<Bytes>{kSenseBlockLength, kTestUnitReady, kSensePage0, kSelect28,
                                          {0x04, 0x10, 0, 0, 0, 0}, kRequestSense, kRequestSense, kRequestSense,
                                          kSensePage0, kSelect28}));
    EXPECT_EQ(cdbs(4)[4], (Bytes{0x04, 0x18, 0, 0, 0, 0}));   // the grown list dropped
    EXPECT_EQ(two.recorder().requests()[4].dataOut, (Bytes{0, 0xB2, 0, 0}));

    Bytes select = {0, 0, 0, 8, 0, 0, 0x03, 0xE8, 0, 0, 0x02, 0x08, 0x00, 0x0E};
    select.resize(28, 0);
    select[kFastByte] = 0x09;
    ASSERT_EQ(selected(2).size(), 2u);
    EXPECT_EQ(selected(2)[0], select);
    select[kFastByte] = 0x01;
    EXPECT_EQ(selected(2)[1], select);
    EXPECT_EQ(selected(4)[0][kFastByte], 0x04);
    EXPECT_EQ(selected(4)[1][kFastByte], 0x0C);
    EXPECT_EQ(two.disk().config().blockLength, 520u);
    EXPECT_EQ(two.disk().config().blockCount, 1000u);

    const std::vector<std::string> progress = {"   0%", "  66%", " 100%"};
    EXPECT_EQ(statuses(console.shown, 8), progress);
    EXPECT_EQ(statuses(console.shown, 10), progress);
    EXPECT_EQ(clock.slept(), 4000);
    EXPECT_EQ(stored("FormatBlockLen2"), 520u);
    EXPECT_EQ(stored("FormatMaxLBA2"), 1000u);
    EXPECT_EQ(stored("FormatFFormat2"), 1u);
    EXPECT_EQ(stored("FormatGLIST4"), 1u);
    EXPECT_EQ(stored("FormatFormat?3"), 0u);
}

TEST_F(FormatTest, TheFormShowsNoDriveMarksAndOffersFastFormatFromClassTen)
{
    DiskConfig withoutVendorPage;
    withoutVendorPage.absentModePages = {0x00};
    disk(2, {}, 9);
    disk(5, withoutVendorPage, 14);
    optionput(store, "FormatFormat?1", 2, "\x01\x00");
    keysscript(console, "<Tab> <Tab><Tab> <Tab><Tab><Tab><Tab> <Tab><Tab><Tab> <Tab><Tab><Tab><Tab> <F3>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcLeft);

    const ConsoleScreen& first = console.shown.front();
    EXPECT_EQ(screenrow(first, 7).substr(15, 5), " NO  ");    // remembered YES taken back: no drive
    EXPECT_EQ(screenrow(first, 7).substr(67, 8), "No Drive");
    EXPECT_EQ(screenrow(first, 8).substr(67, 8), "        ");
    EXPECT_EQ(screenrow(first, 11).substr(8, 1), "*");          // page 0 refused: no block length
    EXPECT_EQ(screenrow(first, 8).substr(8, 1), " ");
    EXPECT_EQ(screenrow(first, 22).substr(15, 48), "* Cannot Determine Target's Current Block Length");
    EXPECT_EQ(first.cells[10][8].foreground, colourRed);
    EXPECT_EQ(first.cells[21][15].foreground, colourRed);
    EXPECT_EQ(stored("FormatFormat?1"), 0u);   // YES in a row without a drive was undone as the focus left
    EXPECT_EQ(stored("FormatFFormat2"), 0u);   // class 9: only NO
    EXPECT_EQ(stored("FormatFFormat5"), 1u);
    EXPECT_EQ(stored("FormatFormat?2"), 1u);
}

TEST_F(FormatTest, F2OnAYesWithoutADriveOnlyTakesItBack)
{
    disk(2);
    keysscript(console, " <F2><Tab><Tab> <F2>n<F3>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcLeft);
    EXPECT_EQ(cdbs(2), std::vector<Bytes>{kSenseBlockLength});   // asked, answered n: nothing sent
    EXPECT_TRUE(boxShown("Target 2 will be formatted. All its data will be lost."));
    EXPECT_FALSE(boxShown("Target 0"));
    EXPECT_EQ(stored("FormatFormat?0"), 0u);
}

TEST_F(FormatTest, OnlyAPlainYStartsTheFormat)
{
    disk(2);
    keysscript(console, "<Tab><Tab> <F2>");
    console.extended(0x59);   // the scan code of Shift+F6 is the byte of "Y"
    keysscript(console, "<F2>");
    console.extendedE0('y');
    keysscript(console, "<F2><Enter><F3>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcLeft);
    EXPECT_EQ(cdbs(2), std::vector<Bytes>{kSenseBlockLength});
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(FormatTest, AKeyTypedWhileTheDrivesFormatIsDroppedWithTheRun)
{
    DiskConfig quick;
    quick.formatMilliseconds = 0;
    disk(2, quick);
    keysscript(console, "<Tab><Tab> <F2>y<F3>");   // F3 waits, but the format is done at the first poll
    EXPECT_EQ(FormatScreen(table, &handle, store), rcOk);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_FALSE(boxShown("Stop watching them?"));
}

TEST_F(FormatTest, NothingChosenIsSaidAndNotCalledASuccess)
{
    disk(2);
    keysscript(console, "<F2><Enter>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcLeft);
    EXPECT_TRUE(boxShown("No target is chosen for Format."));
}

TEST_F(FormatTest, ABlockLengthPast24BitsSkipsItsRowAndFailsTheRun)
{
    disk(2);
    disk(4);
    keysscript(console, "<Tab><Tab> <Tab><CtrlBS>16777216<Tab><Tab><Tab><Tab><Tab> <F2><Enter>y");
    afterrun("<Enter>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcFailed);
    EXPECT_TRUE(boxShown("Invalid Block Length"));
    EXPECT_TRUE(boxShown("Target 4 will be formatted. All its data will be lost."));
    EXPECT_EQ(cdbs(2), std::vector<Bytes>{kSenseBlockLength});
    EXPECT_EQ(cdbs(4)[4][0], 0x04);
}

struct ReadyCase {
    const char* name;
    SenseCondition answer;
    uint32_t times;               // 0: always
    size_t testUnitReadies;
    bool startSent;
    int64_t slept;
    bool formatted;
};

TEST_F(FormatTest, TestUnitReadyAnswersBringTheDriveToItsFormatOrGiveUp)
{
    const ReadyCase cases[] = {
        {"becoming ready twice", {keyNotReady, 0x04, 0x01, 0x0102}, 2, 3, false, 4000, true},
        {"formatting, no unit error code", {keyNotReady, 0x04, 0x04, 0}, 1, 2, false, 2000, true},
        {"start needed", {keyNotReady, 0x04, 0x02, 0x0101}, 1, 1, true, 0, true},
        {"start needed, no unit error code", {keyNotReady, 0x04, 0x02, 0}, 1, 1, true, 0, true},
        {"format corrupted", {keyMediumError, 0x31, 0x00, 0}, 1, 1, false, 0, true},
        {"stays becoming ready", {keyNotReady, 0x04, 0x01, 0}, 0, 61, false, 120000, false},
        {"unit attention without end", {keyUnitAttention, 0x29, 0x00, 0x0141}, 0, 11, false, 0, false},
        {"refused", {keyHardwareError, 0x44, 0x00, 0x0118}, 1, 1, false, 0, false},
    };
    // Each case on a drive of its own at the next ID; the drives before it count as none.
    const uint8_t ids[] = {0, 1, 2, 3, 4, 5, 6, 8};
    for (size_t n = 0; n < std::size(cases); ++n) {
        const ReadyCase& c = cases[n];
        SCOPED_TRACE(c.name);
        const uint8_t id = ids[n];
        clock = TestClock{};
        console.shown.clear();
        store = OptionStore{};
        optionstoreinit(store);
        DiskConfig quick;
        quick.formatMilliseconds = 0;
        EmulatedDevice& drive = disk(id, quick);
        drive.faults().add(checkcondition(0x00, c.times, c.answer));
        std::string keys;
        for (uint8_t row = 0; row < id; ++row) {
            keys += "<Tab>";
        }
        keysscript(console, keys + " <F2>y" + (c.formatted ? "" : "<Enter><Enter>"));
        EXPECT_EQ(FormatScreen(table, &handle, store), c.formatted ? rcOk : rcFailed);
        std::vector<uint8_t> opcodes = drive.recorder().opcodes();
        EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), 0x00), static_cast<long>(c.testUnitReadies));
        EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), 0x1B), c.startSent ? 1 : 0);
        EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), 0x04), c.formatted ? 1 : 0);
        EXPECT_EQ(boxShown(DosFormat("Test Unit Ready - Target %d", id)), !c.formatted);
        EXPECT_EQ(wasShown(6 + id, "Error"), !c.formatted);
        EXPECT_EQ(clock.slept(), c.slept);
        EXPECT_EQ(console.keysLeft(), 0u);
        table[id].driveClass = kDriveClassNone;
    }
}

TEST_F(FormatTest, ModeDataThatCannotGoBackAsItCameFailsItsRowBeforeAnySelect)
{
    DiskConfig withoutDescriptor;
    withoutDescriptor.modeBlockDescriptor = false;
    disk(2, withoutDescriptor);
    EmulatedDevice& four = disk(4);
    // A vendor page so long that page 0 alone overruns the 255 bytes read.
    four.disk().modePages().put(MakeModePage(0x00, Bytes(244, 0), Bytes(244, 0xFF)));
    keysscript(console, "<Tab><Tab> <Tab><Tab><Tab><Tab><Tab><Tab> <F2>y<Enter><Enter><Enter>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcFailed);
    EXPECT_TRUE(boxShown("Target 2 sent no block descriptor:"));
    EXPECT_TRUE(boxShown("The mode data of target 4 is longer than the 255 bytes it sent."));
    EXPECT_TRUE(selected(2).empty());
    EXPECT_TRUE(selected(4).empty());
    EXPECT_TRUE(wasShown(8, "Error"));
    EXPECT_TRUE(wasShown(10, "Error"));
}

TEST_F(FormatTest, AVendorPageWithoutTheFastByteIsNeitherSetNorPutBack)
{
    EmulatedDevice& two = attach(2, std::make_unique<EmulatedDevice>(std::make_unique<FamilyDrive>(emulatedGarnetScsi)));
    keysscript(console, "<Tab><Tab> <Tab><Tab><Tab><Tab> <F2>y<Enter>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcOk);
    ASSERT_EQ(selected(2).size(), 1u);
    EXPECT_EQ(selected(2)[0].size(), 24u);
    EXPECT_EQ(two.recorder().opcodes().back(), 0x03);   // the last poll: no restore
    EXPECT_TRUE(boxShown("Target 2 has no fast-format bit in its mode page 0:"));
    EXPECT_TRUE(wasShown(18, "it is formatted without Fast Format."));
    EXPECT_TRUE(wasShown(24, "Format In Progress"));   // the rows and the busy box back after the note
}

TEST_F(FormatTest, TheLongVendorPageTakesTheFastFormatBitAndGetsItsByteBack)
{
    attach(12, std::make_unique<EmulatedDevice>(std::make_unique<FamilyDrive>(emulatedJasperFcal)), 16);
    std::string keys;
    for (int row = 0; row < 12; ++row) {
        keys += "<Tab>";
    }
    keysscript(console, keys + " <Tab><Tab><Tab><Tab> <F2>y");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcOk);
    ASSERT_EQ(selected(12).size(), 2u);
    EXPECT_EQ(selected(12)[0].size(), 92u);
    EXPECT_EQ(selected(12)[0][kFastByte], 0x08);
    EXPECT_EQ(selected(12)[1][kFastByte], 0x00);
    EXPECT_FALSE(boxShown("fast-format bit"));
}

TEST_F(FormatTest, F3WhileTheDrivesFormatStopsWatchingAfterY)
{
    disk(2);
    keysscript(console, "<Tab><Tab> <Tab><Tab><Tab><Tab> <F2>y<F3>n<F3>y");   // n: watched for a round more
    EXPECT_EQ(FormatScreen(table, &handle, store), rcFailed);
    EXPECT_TRUE(boxShown("Formats are still running on the drives. Stop watching them?"));
    EXPECT_TRUE(wasShown(24, "Press Y to stop watching, any other key to go on."));
    EXPECT_EQ(selected(2).size(), 1u);   // the fast-format byte stays as the format left it
    std::vector<uint8_t> opcodes = drives[2]->recorder().opcodes();
    EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), 0x03), 2);
    EXPECT_EQ(opcodes.back(), 0x03);
}

TEST_F(FormatTest, AFailedPollIsReportedOnItsRowAndTheOtherDriveGoesOn)
{
    EmulatedDevice& two = disk(2);
    disk(4);
    two.faults().add(checkcondition(0x03, 1, {keyHardwareError, 0x44, 0x00, 0x0118}));
    keysscript(console, "<Tab><Tab> <Tab><Tab><Tab><Tab><Tab><Tab> <F2>y<Enter>");
    afterrun("<Enter>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcFailed);
    EXPECT_TRUE(boxShown("Format Unit - Target 2"));
    EXPECT_TRUE(wasShown(8, "Error"));
    EXPECT_EQ(statuses(console.shown, 10).back(), " 100%");
}

} // namespace
