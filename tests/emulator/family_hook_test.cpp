#include <gtest/gtest.h>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"
#include "tests/emulator/disk_fixture.h"

namespace {

// A small family as a drive family would be written: a vendor opcode, a
// Write Buffer download mode that changes the revision, a vendor page of
// its own and an extra Inquiry page; everything else is the standard disk.
class TestFamilyDisk : public DiskModel {
public:
    explicit TestFamilyDisk(DiskConfig config) : DiskModel(std::move(config))
    {
        setInquiryPage(0xD1, {0x00, 0xD1, 0x00, 0x02, 0xAB, 0xCD});
        const uint8_t parameters[6] = {0x11, 0x22, 0, 0, 0, 0};
        const uint8_t changeable[6] = {0x1F, 0, 0, 0, 0, 0};
        modePages().put(MakeModePage(0x00, parameters, changeable));
    }

    uint8_t lastSelectedPage = 0xFF;
    int resets = 0;

protected:
    bool familyCommand(DiskExchange& exchange) override
    {
        const auto& cdb = exchange.cdb;
        if (cdb[0] == 0xC4) {   // one word of drive memory
            if (!ExchangeCdbFits(exchange, 6) || !requireReady(exchange))
                return true;
            uint8_t word[2];
            WriteBe16(word, static_cast<uint16_t>(ReadBe16(&cdb[2]) ^ 0xFFFF));
            ExchangeSendIn(exchange, word);
            return true;
        }
        if (cdb[0] == 0x3B && (cdb[1] & 0x0F) == 0x05) {   // download and save microcode
            if (ExchangeReceiveOut(exchange, ReadBe24(&cdb[6]))) {
                config().revision = "R2.0";
                setUnitAttention(sense::kPowerOnReset);
            }
            return true;
        }
        return false;
    }

    void familyModeSelected(uint8_t pageCode) override { lastSelectedPage = pageCode; }
    void familyReset() override { ++resets; }
};

TEST(FamilyHook, FamilyCommandsComeFirstAndTheRestIsStandard)
{
    TestFamilyDisk disk(SmallDisk());
    TakeAttention(disk);

    DiskRun word = RunIn(disk, {0xC4, 0, 0x12, 0x34, 0, 0}, 2);
    EXPECT_EQ(word.answer.status, targetGood);
    EXPECT_EQ(word.data, (std::vector<uint8_t>{0xED, 0xCB}));

    // A mode the family does not take still reaches the standard Write Buffer.
    EXPECT_EQ(RunOut(disk, {0x3B, 0x02, 0, 0, 0, 0, 0, 0, 2, 0}, {1, 2}).answer.status, targetGood);
    EXPECT_EQ(RunIn(disk, {0x3C, 0x02, 0, 0, 0, 0, 0, 0, 2, 0}, 2).data, (std::vector<uint8_t>{1, 2}));

    ASSERT_EQ(RunOut(disk, {0x3B, 0x05, 0, 0, 0, 0, 0, 0, 4, 0}, {9, 9, 9, 9}).answer.status, targetGood);
    DiskRun attention = RunCdb(disk, {0x00, 0, 0, 0, 0, 0});
    EXPECT_EQ(attention.answer.sense[12], 0x29);
    DiskRun inquiry = RunIn(disk, {0x12, 0, 0, 0, 36, 0}, 36);
    EXPECT_EQ(std::string(inquiry.data.begin() + 32, inquiry.data.end()), "R2.0");
}

TEST(FamilyHook, FamilyPagesSitBesideTheStandardOnes)
{
    TestFamilyDisk disk(SmallDisk());
    TakeAttention(disk);
    EXPECT_EQ(RunIn(disk, {0x12, 1, 0x00, 0, 8, 0}, 7).data,
              (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x03, 0x00, 0x80, 0xD1}));
    EXPECT_EQ(RunIn(disk, {0x12, 1, 0xD1, 0, 6, 0}, 6).data,
              (std::vector<uint8_t>{0x00, 0xD1, 0x00, 0x02, 0xAB, 0xCD}));

    DiskRun page = RunIn(disk, {0x1A, 0x08, 0x00, 0, 12, 0}, 12);
    EXPECT_EQ(page.data, (std::vector<uint8_t>{11, 0, 0, 0, 0x80, 0x06, 0x11, 0x22, 0, 0, 0, 0}));
    ASSERT_EQ(RunOut(disk, {0x15, 0x10, 0, 0, 12, 0}, {0, 0, 0, 0, 0x00, 0x06, 0x1F, 0x22, 0, 0, 0, 0}).answer.status,
              targetGood);
    EXPECT_EQ(disk.lastSelectedPage, 0x00);
    EXPECT_EQ(RunIn(disk, {0x1A, 0x08, 0x00, 0, 12, 0}, 12).data[6], 0x1F);

    disk.reset();
    EXPECT_EQ(disk.resets, 1);
}

} // namespace
