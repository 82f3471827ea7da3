#include <gtest/gtest.h>

#include <vector>

#include "disk_fixture.h"
#include "emulator/family_drive.h"
#include "emulator/sense_data.h"

namespace {

// One page through Mode Sense (6) without block descriptor: its bytes.
std::vector<uint8_t> Page(DiskModel& disk, uint8_t control, uint8_t code)
{
    DiskRun run = RunIn(disk, {0x1A, 0x08, static_cast<uint8_t>(control << 6 | code), 0, 255, 0}, 255);
    EXPECT_EQ(run.answer.status, targetGood);
    return std::vector<uint8_t>(run.data.begin() + 4, run.data.begin() + 4 + 2 + run.data[5]);
}

// A Mode Select (6) of one page with page format set and the save bit given.
DiskRun SelectPage(DiskModel& disk, std::vector<uint8_t> page, bool save)
{
    std::vector<uint8_t> list{0, 0, 0, 0};
    page[0] &= 0x3F;
    list.insert(list.end(), page.begin(), page.end());
    return RunOut(disk, {0x15, static_cast<uint8_t>(0x10 | (save ? 1 : 0)), 0, 0, static_cast<uint8_t>(list.size()), 0},
                  list);
}

TEST(FamilyModePages, PagesAndTheirChangeableBits)
{
    struct Case {
        FamilyModel family;
        uint8_t code;
        size_t byte;
        uint8_t length;   // the page's L
        uint8_t value;
        uint8_t mask;
    };
    const Case cases[] = {
        {emulatedQuartzScsi, 0x09, 14, 0x0E, 0x08, 0xFF},    // reselection retry count
        {emulatedBerylScsi, 0x09, 15, 0x0E, 0x1C, 0x00},     // FAST40 to FAST10, fixed
        {emulatedGarnetFcal, 0x0C, 6, 0x16, 0x00, 0xFF},     // active notch
        {emulatedGarnetFcal, 0x0C, 23, 0x16, 0x08, 0x00},    // pages notched
        {emulatedGarnetFcal, 0x19, 5, 0x06, 0x64, 0xFF},     // time-out
        {emulatedTopazSsa, 0x19, 3, 0x06, 0x02, 0x00},       // SSA protocol
        {emulatedQuartzSsa, 0x1C, 2, 0x0A, 0x00, 0x8D},      // PERF, DExcpt, Test, LogErr
        {emulatedQuartzSsa, 0x1C, 3, 0x0A, 0x06, 0x0F},      // method 6
        {emulatedOnyxFcal, 0x1C, 3, 0x0A, 0x02, 0x0F},       // method 2
        {emulatedJasperFcal, 0x08, 15, 0x12, 0x00, 0xFF},    // cache segment size 0200h
        {emulatedJasperFcal, 0x08, 14, 0x12, 0x02, 0xFF},
        {emulatedGarnetScsi, 0x08, 3, 0x0A, 0x00, 0x00},     // the short caching page
        {emulatedBerylScsi, 0x02, 12, 0x0E, 0x00, 0x03},     // DTDC
        {emulatedBerylScsi, 0x04, 2, 0x16, 0x00, 0xFF},      // cylinders
        {emulatedBerylScsi, 0x04, 4, 0x16, 0x67, 0xFF},      // 1639 cylinders
        {emulatedTopazSsa, 0x02, 12, 0x0E, 0x00, 0x01},      // DTDC, low bit only
        {emulatedTopazSsa, 0x01, 3, 0x0A, 0x08, 0x0F},       // read retry count, low four bits
        {emulatedJasperFcal, 0x00, 2, 0x4E, 0xA0, 0x1F},     // the long vendor page
        {emulatedJasperFcal, 0x00, 14, 0x4E, 0x00, 0x08},    // its fast-format bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kFamilyModelNames[c.family] << " page " << int{c.code} << " byte " << c.byte);
        FamilyDrive drive(c.family);
        TakeAttention(drive);
        std::vector<uint8_t> current = Page(drive, 0, c.code);
        std::vector<uint8_t> changeable = Page(drive, 1, c.code);
        ASSERT_EQ(current[1], c.length);
        ASSERT_EQ(changeable.size(), current.size());
        EXPECT_EQ(current[c.byte], c.value);
        EXPECT_EQ(changeable[c.byte], c.mask);
    }
}

TEST(FamilyModePages, TheNotchPageCannotBeSaved)
{
    FamilyDrive drive(emulatedGarnetFcal);
    TakeAttention(drive);
    DiskRun saved = RunIn(drive, {0x1A, 0x08, 0xC0 | 0x0C, 0, 255, 0}, 255);
    ASSERT_EQ(saved.answer.status, targetCheckCondition);
    EXPECT_EQ(saved.answer.sense[2], keyIllegalRequest);
    EXPECT_EQ(saved.answer.sense[12], 0x39);
    EXPECT_EQ(saved.answer.sense[13], 0x00);

    std::vector<uint8_t> notch = Page(drive, 0, 0x0C);
    EXPECT_EQ(notch[0], 0x0C);   // no PS bit
    notch[7] = 3;
    EXPECT_EQ(SelectPage(drive, notch, true).answer.sense[12], 0x39);
    EXPECT_EQ(Page(drive, 0, 0x0C)[7], 0);
    EXPECT_EQ(SelectPage(drive, notch, false).answer.status, targetGood);
    EXPECT_EQ(Page(drive, 0, 0x0C)[7], 3);
}

TEST(FamilyModePages, AllPagesOfTheNewestFamilyOverrunModeSense6)
{
    FamilyDrive drive(emulatedJasperFcal);
    TakeAttention(drive);
    DiskRun run = RunIn(drive, {0x1A, 0x00, 0x3F, 0, 255, 0}, 255);
    ASSERT_EQ(run.answer.status, targetGood);
    EXPECT_EQ(run.answer.transferred, 255u);
    EXPECT_EQ(run.data[0], 0xFF);
    // The pages that fit, and the vendor page last, cut.
    std::vector<uint8_t> codes;
    size_t at = 12;
    for (; at + 2 + run.data[at + 1] <= 255; at += 2 + run.data[at + 1])
        codes.push_back(run.data[at] & 0x3F);
    EXPECT_EQ(codes, (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x07, 0x08, 0x0A, 0x0C, 0x19, 0x1A, 0x1C}));
    EXPECT_EQ(run.data[at] & 0x3F, 0x00);
}

TEST(FamilyModePages, SavedValuesSurvivePowerOnAndCurrentOnesDoNot)
{
    FamilyDrive drive(emulatedOnyxFcal);
    TakeAttention(drive);
    std::vector<uint8_t> page = Page(drive, 0, 0x1C);
    page[3] = 0x04;
    ASSERT_EQ(SelectPage(drive, page, true).answer.status, targetGood);
    page[3] = 0x03;
    ASSERT_EQ(SelectPage(drive, page, false).answer.status, targetGood);
    EXPECT_EQ(Page(drive, 0, 0x1C)[3], 0x03);

    drive.powerOn();
    TakeAttention(drive);
    EXPECT_EQ(Page(drive, 0, 0x1C)[3], 0x04);
    EXPECT_EQ(Page(drive, 3, 0x1C)[3], 0x04);
    EXPECT_EQ(Page(drive, 2, 0x1C)[3], 0x02);
}

} // namespace
