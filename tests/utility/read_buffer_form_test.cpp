#include <string>
#include <vector>

#include "tests/utility/drive_utility_fixture.h"
#include "utility/data_file.h"
#include "utility/utility_forms.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct ReadBufferFormTest : DriveUtilityTest {
    // The drive's buffer 0 holds 0, 1, 2, ... from its first byte.
    void SetUp() override
    {
        DriveUtilityTest::SetUp();
        std::span<uint8_t> buffer = drive->disk().buffer();
        for (size_t i = 0; i < buffer.size(); ++i) {
            buffer[i] = static_cast<uint8_t>(i);
        }
    }
    // From an empty store: target 2, the mode moves right from 0000, then the
    // offset, length and buffer ID typed.
    uint16_t run(int modeMoves, const std::string& offset, const std::string& length, const std::string& bufferId,
                 const std::string& after)
    {
        store = OptionStore{};
        std::string keys = "<CtrlBS>2<Tab>";
        for (int i = 0; i < modeMoves; ++i) {
            keys += "<Right>";
        }
        keys += "<Tab><CtrlBS>" + offset + "<Tab><CtrlBS>" + length + "<Tab><CtrlBS>" + bufferId + "<F2>" + after;
        keysscript(console, keys);
        return ReadBufferRun(&handle, store);
    }
    std::string output() const { return scratch.read("OUTPUT.OUT"); }
};

TEST_F(ReadBufferFormTest, EachModeSendsTheOffsetAndBufferIdItCarries)
{
    struct Case {
        int moves;
        Bytes cdb;
        uint16_t result;   // the standard disk takes modes 0 and 2 of buffer 0 only
    };
    const Case cases[] = {
        {0, {0x3C, 0x00, 0x00, 0, 0, 0x00, 0, 0, 0x28, 0}, rcOk},
        {1, {0x3C, 0x01, 0x05, 0, 0, 0x10, 0, 0, 0x28, 0}, rcCommandError},
        {2, {0x3C, 0x02, 0x00, 0, 0, 0x10, 0, 0, 0x28, 0}, rcOk},
        {3, {0x3C, 0x03, 0x05, 0, 0, 0x00, 0, 0, 0x28, 0}, rcCommandError},
        {4, {0x3C, 0x0A, 0x00, 0, 0, 0x10, 0, 0, 0x28, 0}, rcCommandError},
        {5, {0x3C, 0x0B, 0x05, 0, 0, 0x00, 0, 0, 0x28, 0}, rcCommandError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        drive->recorder().clear();
        EXPECT_EQ(run(c.moves, "16", "40", "5", c.result == rcOk ? "<F3>" : " "), c.result);
        EXPECT_EQ(cdbs(), std::vector<Bytes>{c.cdb});
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(ReadBufferFormTest, TheDataAreShownThenWrittenAsAZephalinFile)
{
    ASSERT_EQ(run(2, "16", "40", "0", "<F3>"), rcOk);
    Bytes expected;
    for (uint8_t i = 16; i < 56; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(output(), ZephalinDumpText(expected));
    // The dump from row 4, column 6, in 7 on 1, over the blanked field rows.
    bool dumped = false;
    for (const ConsoleScreen& screen : console.shown) {
        if (screenrow(screen, 24).find("Press F3 to exit.") != std::string::npos) {
            dumped = true;
            EXPECT_EQ(screenrow(screen, 4).substr(5, 48), "10 11 12 13 14 15 16 17 18 19 1a 1b 1c 1d 1e 1f ");
            EXPECT_EQ(screenrow(screen, 6).substr(5, 24), "30 31 32 33 34 35 36 37 ");
            EXPECT_EQ(screenrow(screen, 6).substr(57, 8), "01234567");
            EXPECT_EQ(screen.cells[3][5], (ConsoleCell{'1', 7, 1}));
            EXPECT_EQ(screenrow(screen, 11).substr(29, 10), std::string(10, ' '));
        }
    }
    EXPECT_TRUE(dumped);
    EXPECT_EQ(stored("RdBufMode"), 2u);
    EXPECT_EQ(stored("RdBufOffset"), 16u);
    EXPECT_EQ(stored("RdBufLength"), 40u);
}

TEST_F(ReadBufferFormTest, ALengthPast64KIsReadAndWrittenWhole)
{
    ASSERT_EQ(run(0, "0", "65540", "0", "<F3>"), rcOk);
    Bytes read(70000);
    uint32_t count = 0;
    ASSERT_EQ(DataFileRead(scratch.file("OUTPUT.OUT"), dataFileZephalin, read, count), rcOk);
    ASSERT_EQ(count, 65540u);
    EXPECT_EQ(Bytes(read.begin(), read.begin() + 4), (Bytes{0, 0x01, 0, 0}));   // the buffer's 65536 bytes
    EXPECT_EQ(read[4 + 65535], 0xFF);
}

TEST_F(ReadBufferFormTest, AShortAnswerIsShownAndWrittenAsReceived)
{
    // Asked for more than the 4-byte head and the 65536-byte buffer hold.
    ASSERT_EQ(run(0, "0", "70000", "0", "<F3>"), rcOk);
    Bytes read(70000, 0xEE);
    uint32_t count = 0;
    ASSERT_EQ(DataFileRead(scratch.file("OUTPUT.OUT"), dataFileZephalin, read, count), rcOk);
    EXPECT_EQ(count, 65540u);
    EXPECT_EQ(read[4 + 65535], 0xFF);
}

TEST_F(ReadBufferFormTest, FieldsAreCheckedUpTo24BitsBeforeAnythingIsSent)
{
    struct Case {
        const char* offset;
        const char* length;
        const char* bufferId;
        const char* refusal;
    };
    const Case refused[] = {
        {"16777216", "1", "0", "Invalid offset"},
        {"0", "16777216", "0", "Invalid length"},
        {"0", "1", "256", "Invalid Buffer Id"},
    };
    for (const Case& c : refused) {
        console.shown.clear();
        EXPECT_EQ(run(1, c.offset, c.length, c.bufferId, " <F3>"), kFormLeft) << c.refusal;
        EXPECT_TRUE(boxShown(c.refusal)) << c.refusal;
        EXPECT_TRUE(cdbs().empty()) << c.refusal;
    }
    // The highest values go out as typed (the drive refuses them).
    EXPECT_EQ(run(1, "16777215", "16777215", "255", " "), rcCommandError);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x3C, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}}));
}

TEST_F(ReadBufferFormTest, AFailedReadLeavesTheOldFileAsItWas)
{
    scratch.write("OUTPUT.OUT", "the operator's old file");
    checkcondition(0x3C, 1, sense::kInvalidFieldInCdb);
    EXPECT_EQ(run(0, "0", "256", "0", " "), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Read Buffer."));
    EXPECT_EQ(output(), "the operator's old file");
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReadBufferFormTest, AnOutputFileThatCannotBeWrittenIsReported)
{
    std::filesystem::create_directory(scratch.file("OUTPUT.OUT"));
    EXPECT_EQ(run(0, "0", "16", "0", "<F3> "), rcDataFileError);
    EXPECT_TRUE(boxShown("Could not open output file"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.file("OUTPUT.OUT")));
}

} // namespace
