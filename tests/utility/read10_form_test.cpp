#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "tests/utility/drive_utility_fixture.h"
#include "utility/data_file.h"
#include "utility/read_data.h"
#include "utility/utility_forms.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kReadCapacity = {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// What the emulated disk holds in blocks never written: each block its LBA, big-endian, over and over.
Bytes blocksOf(uint32_t lba, uint32_t count)
{
    Bytes bytes(static_cast<size_t>(count) * 512);
    for (size_t at = 0; at < bytes.size(); at += 4) {
        WriteBe32(&bytes[at], lba + static_cast<uint32_t>(at / 512));
    }
    return bytes;
}

struct Read10FormTest : DriveUtilityTest {
    std::string output() const { return scratch.read("OUTPUT.OUT"); }
};

TEST(BlockReadSize, TheProductIsTakenWholeAndRefusedPast65000)
{
    constexpr const char* kTooLarge = "Allocation Error.  Only have 64K for allocation.";
    struct Case {
        uint32_t blockLength;
        uint32_t count;
        uint32_t size;
        const char* refusal;
        const char* advice;   // row 19: what the Length may be
    };
    const Case cases[] = {
        {512, 126, 64512, nullptr, nullptr},
        {13, 5000, 65000, nullptr, nullptr},
        {4096, 0, 0, nullptr, nullptr},
        {512, 127, 0, kTooLarge, "This drive's blocks are 512 bytes long: type a Length of 126 or less."},
        {0x80000000, 2, 0, kTooLarge, "This drive's blocks are 2147483648 bytes long: not one fits."},   // 2^32 in 32 bits: 0
        {65001, 1, 0, kTooLarge, "This drive's blocks are 65001 bytes long: not one fits."},
        {0, 1, 0, "The drive reports a block length of 0.", nullptr},
    };
    RecordingConsole console;
    HeadlessConsoleScope scope(console);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blockLength) + " x " + std::to_string(c.count));
        console.shown.clear();
        if (c.refusal != nullptr) {
            console.key('x');
        }
        uint32_t size = 0;
        EXPECT_EQ(BlockReadSize(c.blockLength, c.count, size), c.refusal == nullptr ? rcOk : rcFailed);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(console.keysLeft(), 0u);
        EXPECT_EQ(c.refusal != nullptr && wasShown(console.shown, 17, c.refusal), c.refusal != nullptr);
        EXPECT_EQ(c.advice != nullptr && wasShown(console.shown, 19, c.advice), c.advice != nullptr);
    }
}

TEST_F(Read10FormTest, BlocksAboveLba65535AreReadIntoABinaryFile)
{
    keysscript(console, "<CtrlBS>2<Tab><CtrlBS>70000<Tab><CtrlBS>126<Tab> <F2><F3>");
    EXPECT_EQ(Read10Run(&handle, store), rcOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{kReadCapacity, {0x28, 0, 0, 0x01, 0x11, 0x70, 0, 0, 126, 0}}));
    const Bytes blocks = blocksOf(70000, 126);
    EXPECT_EQ(output(), std::string(blocks.begin(), blocks.end()));
    EXPECT_EQ(stored("ReadLBA"), 70000u);
    EXPECT_EQ(stored("ReadLength"), 126u);
    EXPECT_EQ(stored("ReadFileType"), 0u);
    EXPECT_TRUE(wasShown(4, "00 01 11 70 00 01 11 70 "));
}

TEST_F(Read10FormTest, The128BlocksOf64KAreRefusedBeforeTheRead)
{
    keysscript(console, "<CtrlBS>2<Tab><Tab><CtrlBS>128<F2> ");
    EXPECT_EQ(Read10Run(&handle, store), rcFailed);
    EXPECT_TRUE(boxShown("Allocation Error.  Only have 64K for allocation."));
    EXPECT_TRUE(wasShown(18, "Space needed is BlockSize * Length"));
    EXPECT_EQ(cdbs(), std::vector<Bytes>{kReadCapacity});
    EXPECT_FALSE(std::filesystem::exists(scratch.file("OUTPUT.OUT")));
}

TEST_F(Read10FormTest, AMediumErrorIsShownAndTheFileWrittenAnyway)
{
    FaultRule error;
    error.opcode = 0x28;
    error.sense = sense::kUnrecoveredRead;
    drive->faults().add(error);
    keysscript(console, "<CtrlBS>2<Tab><CtrlBS>10<Tab><CtrlBS>2<F2> <F3>");
    EXPECT_EQ(Read10Run(&handle, store), rcOk);
    EXPECT_TRUE(boxShown("Check condition received on Read (10). Data file will be created."));
    EXPECT_TRUE(wasShown(21, "MEDIUM ERROR: Unrecovered read error"));
    EXPECT_EQ(output(), ZephalinDumpText(Bytes(1024, 0)));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(Read10FormTest, TheFullLbaIsShownAndRememberedAndOneOf33BitsRefused)
{
    keysscript(console, "<Tab><CtrlBS>3000000000<F3>");
    EXPECT_EQ(Read10Run(&handle, store), kFormLeft);
    EXPECT_EQ(stored("ReadLBA"), 3000000000u);
    keysscript(console, "<F3>");
    Read10Run(&handle, store);
    EXPECT_EQ(cells(11, 40, 13), "3000000000   ");

    keysscript(console, "<CtrlBS>2<Tab><CtrlBS>0x100000000<F2> <F3>");
    EXPECT_EQ(Read10Run(&handle, store), kFormLeft);
    EXPECT_TRUE(boxShown("Invalid lba"));
    keysscript(console, "<CtrlBS>2<Tab><Tab><CtrlBS>65536<F2> <F3>");
    EXPECT_EQ(Read10Run(&handle, store), kFormLeft);
    EXPECT_TRUE(boxShown("Invalid length"));
    EXPECT_TRUE(cdbs().empty());
}

} // namespace
