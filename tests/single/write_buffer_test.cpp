#include <string>
#include <vector>

#include "single/write_buffer.h"
#include "tests/single/single_fixture.h"
#include "utility/data_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct WriteBufferTest : SingleCommandTest {
    WriteBufferRequest request{.target = kDriveId,
                               .offset = 0x123456,
                               .length = 16,
                               .bufferId = 7,
                               .fileType = dataFileBinary,
                               .file = scratch.file("input.in")};
    uint16_t run() { return WriteBufferRun(&handle, request); }
};

TEST_F(WriteBufferTest, EachModeSendsItsCdbModeOffsetAndBufferId)
{
    writeFile("input.in", bytes(16, 0x40));
    // The standard disk takes mode 0 and refuses the others here (vendor modes, an offset beyond its buffer).
    struct Case {
        WriteBufferMode mode;
        const char* text;
        Bytes cdb;
        uint16_t result;
    };
    const Case cases[] = {
        {writeBufferMode0000, "0000", {0x3B, 0x00, 0, 0, 0, 0, 0, 0, 16, 0}, rcOk},
        {writeBufferMode0001, "0001", {0x3B, 0x01, 7, 0x12, 0x34, 0x56, 0, 0, 16, 0}, rcCommandError},
        {writeBufferMode0010, "0010", {0x3B, 0x02, 0, 0x12, 0x34, 0x56, 0, 0, 16, 0}, rcCommandError},
        {writeBufferMode0101, "0101", {0x3B, 0x05, 7, 0x12, 0x34, 0x56, 0, 0, 16, 0}, rcCommandError},
        {writeBufferMode1010, "1010", {0x3B, 0x0A, 7, 0x12, 0x34, 0x56, 0, 0, 16, 0}, rcCommandError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(kWriteBufferModeTexts[c.mode], c.text);
        request.mode = c.mode;
        if (c.result != rcOk) {
            console.key('x');
        }
        EXPECT_EQ(run(), c.result);
        EXPECT_EQ(last().cdb, c.cdb);
        EXPECT_EQ(last().dataOut, bytes(16, 0x40));
    }
    EXPECT_TRUE(boxShown("Check condition received on Write Buffer."));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(WriteBufferTest, AnyLengthUpToFFFFFFhGoesOutWhole)
{
    request.mode = writeBufferMode0010;
    request.offset = 0;
    request.bufferId = 0;
    request.length = 65536;
    scratch.write("input.in", ZephalinDumpText(bytes(256, 1)));
    request.fileType = dataFileZephalin;
    ASSERT_EQ(run(), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x3B, 0x02, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0}));
    EXPECT_EQ(last().length, 65536u);
    Bytes sent = bytes(256, 1);
    sent.resize(65536);
    EXPECT_EQ(Bytes(drive->disk().buffer().begin(), drive->disk().buffer().end()), sent);

    struct Case {
        WriteBufferRequest typed;
        const char* refusal;
    };
    const Case cases[] = {
        {{.offset = 0xFFFFFF, .length = 0xFFFFFF, .bufferId = 255}, ""},
        {{.offset = 0x1000000}, "Invalid offset"},
        {{.length = 0x1000000}, "Invalid length"},
        {{.bufferId = 256}, "Invalid Buffer Id"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusalOf<WriteBufferRequest>(kWriteBufferLimits, c.typed), c.refusal);
    }
}

TEST_F(WriteBufferTest, AMissingFileSendsNothing)
{
    console.key('x');
    EXPECT_EQ(run(), rcDataFileError);
    EXPECT_TRUE(boxShown("Could not open input file"));
    EXPECT_EQ(ConsoleCellAt(17, 28).foreground, 15);
    EXPECT_TRUE(requests().empty());
}

} // namespace
