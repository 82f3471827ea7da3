#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copy/copy_drive_form.h"
#include "forms/option_store.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "shell/bus_scan.h"
#include "tests/iscsi/tgtd_lun_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "utility/format_unit_form.h"

namespace {

constexpr uint32_t kLunBlocks = 131072;   // 64 MiB of 512-byte blocks

// Two LUNs of the fixture (IDs 0 and 3) and the third, which names itself
// as a class 14 drive (ID 4); tgtd has no error-recovery page.
struct TgtdCopyFormat : TgtdLunTest {
    OptionStore store;
    TargetTable table{};
    ScratchDirectory scratch;

    void SetUp() override
    {
        FormsTest::SetUp();
        const TgtdTarget& tgtd = SharedTgtd();
        TGTD_OR_SKIP(tgtd);
        openluns(tgtd, {{0, 1}, {3, 2}, {4, 3}});
        if (HasFatalFailure()) {
            return;
        }
        optionstoreinit(store);
        ScsiStatus status;
        for (uint8_t id : {0, 3, 4}) {
            static_cast<void>(ScsiTestUnitReady(status, &adapter, id));   // the new session's unit attention
        }
        TargetTableScan(&adapter, table);
    }

    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
};

std::vector<uint8_t> pattern(uint8_t seed, size_t bytes)
{
    std::vector<uint8_t> data(bytes);
    for (size_t i = 0; i < bytes; ++i) {
        data[i] = static_cast<uint8_t>(seed + i * 13 + i / 512);
    }
    return data;
}

TEST_F(TgtdCopyFormat, CopyOntoTheOtherLunCopiesAndVerifiesEveryBlock)
{
    ScsiStatus status;
    // Blocks near the start, across a chunk boundary, and the last ones.
    const uint32_t places[] = {0, 60, kLunBlocks - 8};
    for (uint32_t lba : places) {
        std::vector<uint8_t> written = pattern(static_cast<uint8_t>(lba), 4096);
        std::vector<uint8_t> old(4096, 0xEE);
        ASSERT_EQ(ScsiWrite10(status, &adapter, 0, 0, 0, lba, 8, written, 512), rcOk);
        ASSERT_EQ(ScsiWrite10(status, &adapter, 3, 0, 0, lba, 8, old, 512), rcOk);
    }
    uint16_t source = 0;
    uint16_t target = 3;
    optionput(store, "CopySource", 2, &source);
    optionput(store, "CopyTarget", 2, &target);
    std::string log = scratch.file("copy.log");
    optionput(store, "CopyLog", static_cast<uint16_t>(log.size() + 1), log.c_str());
    keysscript(console, "<F2>y");

    EXPECT_EQ(CopyDriveScreen(&adapter, store, table), rcOk);
    EXPECT_EQ(scratch.read("copy.log"),
              "Error recovery page not supported on target 0; flags left as they are.\r\n"
              "Error recovery page not supported on target 3; flags left as they are.\r\n"
              "Copy Phase:\r\n***********\r\nScrubbing\r\n---------\r\n"
              "\r\n\r\n\r\nVerify Phase:\r\n*************\r\n");
    EXPECT_TRUE(wasShown(19, "Maximum LBA: 131072 "));
    EXPECT_TRUE(wasShown(18, "Reading/Verifying LBA: 131008 "));
    for (uint32_t lba : places) {
        std::vector<uint8_t> copied(4096);
        ASSERT_EQ(ScsiRead10(status, &adapter, 3, lba, 8, copied, 512), rcOk);
        EXPECT_EQ(copied, pattern(static_cast<uint8_t>(lba), 4096)) << lba;
    }
}

TEST_F(TgtdCopyFormat, FormatOfALunIsRefusedOnItsRow)
{
    ASSERT_EQ(table[4].driveClass, 14);
    // Row 4 chosen; the refusal's report; the rows held until a key.
    keysscript(console, "<Tab><Tab><Tab><Tab> <F2>y<Enter><Enter>");
    EXPECT_EQ(FormatScreen(table, &adapter, store), rcFailed);
    // tgtd answers Mode Sense of page 0 with the header and the block
    // descriptor, and refuses them back: no Format Unit is sent.
    EXPECT_TRUE(wasShown(17, "Check condition received on Mode Select - Target 4."));
    EXPECT_TRUE(wasShown(21, "ILLEGAL REQUEST: Parameter list length error"));
    EXPECT_TRUE(wasShown(10, "Error"));
    EXPECT_EQ(screenrow(console.shown.front(), 10).substr(8, 1), " ");   // its block length was read
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
