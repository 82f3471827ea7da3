#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/result_code.h"
#include "scsi/builders.h"
#include "single/block_write.h"
#include "single/generic_command.h"
#include "single/log_sense.h"
#include "single/no_data_commands.h"
#include "tests/iscsi/tgtd_lun_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "utility/data_file.h"
#include "utility/unit_commands.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The single commands against the first tgtd LUN at ID 0, through the real back end.
struct TgtdSingle : TgtdFormsTest {
    ScratchDirectory scratch;

    Bytes fileBytes(const std::string& name) const
    {
        std::ifstream in(scratch.file(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void writeFile(const std::string& name, const Bytes& data) const
    {
        scratch.write(name, std::string(data.begin(), data.end()));
    }
    // count blocks from lba, read back with the generic command into a BINARY file.
    Bytes readBack(uint32_t lba, uint8_t count)
    {
        GenericRequest read{.target = 0,
                            .cdbLength = genericCdb10,
                            .cdb = {0x28, 0, static_cast<uint8_t>(lba >> 24), static_cast<uint8_t>(lba >> 16),
                                    static_cast<uint8_t>(lba >> 8), static_cast<uint8_t>(lba), 0, 0, count, 0},
                            .direction = genericOut,
                            .transferLength = count,
                            .units = genericBlocks,
                            .file = scratch.file("read.io"),
                            .fileType = dataFileBinary};
        EXPECT_EQ(GenericRun(&adapter, read).result, rcOk);
        return fileBytes("read.io");
    }
    static Bytes pattern(size_t count, uint8_t seed)
    {
        Bytes bytes(count);
        for (size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<uint8_t>(seed + i * 7);
        }
        return bytes;
    }
};

TEST_F(TgtdSingle, VerifyAndSynchronizeCacheSucceed)
{
    EXPECT_EQ(NoDataRun(&adapter, 0, NoDataRowOf(noDataVerify), {.length = 8, .lba = 0x3000}), rcOk);
    EXPECT_EQ(NoDataRun(&adapter, 0, NoDataRowOf(noDataSynchronizeCache), {immedNo, 0, 0}), rcOk);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(TgtdSingle, WritesFromFilesAreReadBackByTheGenericCommand)
{
    writeFile("input.in", pattern(100, 1));
    BlockWriteRequest write{.target = 0, .length = 2, .lba = 0x3000, .fileType = dataFileBinary,
                            .file = scratch.file("input.in")};
    ASSERT_EQ(BlockWriteRun(&adapter, blockWrite, write), rcOk);
    Bytes written = pattern(100, 1);
    written.resize(1024);
    EXPECT_EQ(readBack(0x3000, 2), written);

    scratch.write("input.in", ZephalinDumpText(pattern(512, 2)));
    write.fileType = dataFileZephalin;
    write.length = 1;
    write.lba = 0x3002;
    ASSERT_EQ(BlockWriteRun(&adapter, blockWriteAndVerify, write), rcOk);
    EXPECT_EQ(readBack(0x3002, 1), pattern(512, 2));

    write.length = 100;
    write.lba = 0x3100;
    ASSERT_EQ(BlockWriteRun(&adapter, blockWriteSame, write), rcOk);
    Bytes hundred = readBack(0x3100, 100);
    ASSERT_EQ(hundred.size(), 51200u);
    for (size_t block = 0; block < 100; ++block) {
        EXPECT_EQ(Bytes(hundred.begin() + block * 512, hundred.begin() + (block + 1) * 512), pattern(512, 2)) << block;
    }
    EXPECT_NE(readBack(0x3164, 1), pattern(512, 2));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(TgtdSingle, WriteSameOfLength0WritesToTheEndOfTheLun)
{
    // The fixture's LUN: 131072 blocks.
    scratch.write("input.in", ZephalinDumpText(pattern(512, 3)));
    BlockWriteRequest same{.target = 0, .length = 0, .lba = 131069, .file = scratch.file("input.in")};
    console.key('Y');
    ASSERT_EQ(BlockWriteRun(&adapter, blockWriteSame, same), rcOk);
    Bytes end = readBack(131069, 3);
    ASSERT_EQ(end.size(), 1536u);
    EXPECT_EQ(Bytes(end.begin() + 1024, end.end()), pattern(512, 3));
}

TEST_F(TgtdSingle, RequestSenseShowsTheEighteenBytesTheTargetSends)
{
    keysscript(console, "<CtrlBS>0<F2>x");
    EXPECT_EQ(RequestSenseRun(&adapter, store), rcOk);
    EXPECT_TRUE(wasShown(7, "70 00 00 00 00 00 00 0a 00 00 00 00 00 00 00 00 "));
    EXPECT_TRUE(wasShown(8, "     00 00" + std::string(40, ' ')));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(TgtdSingle, CommandsTheTargetRefusesAreReportedUnderTheirNames)
{
    struct Case {
        NoDataCommand command;
        const char* report;
    };
    const Case cases[] = {
        {noDataRezeroUnit, "Check condition received on Rezero."},
        {noDataSeek, "Check condition received on Seek."},
        {noDataReserve, "Check condition received on Reserve."},
    };
    for (const Case& c : cases) {
        console.key('x');
        EXPECT_EQ(NoDataRun(&adapter, 0, NoDataRowOf(c.command), {}), rcCommandError) << c.report;
        EXPECT_TRUE(wasShown(17, c.report)) << c.report;
    }
    console.key('x');
    LogSenseRequest logSense{.target = 0, .page = 2, .file = scratch.file("output.out")};
    EXPECT_EQ(LogSenseRun(&adapter, logSense).result, rcCommandError);
    EXPECT_TRUE(wasShown(17, "Check condition received on LogSense."));
    EXPECT_TRUE(scratch.names().empty());
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
