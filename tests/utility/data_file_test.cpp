#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "tests/platform/scratch_directory.h"
#include "tests/support/file_size_limit.h"
#include "utility/data_file.h"

namespace {

const std::string kHead = "***** Read Data Output *****\r\n\r\n";
const std::string kColumns = "        00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ";

std::vector<uint8_t> counting(size_t count, uint8_t first = 0)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

struct DataFileTest : ::testing::Test {
    ScratchDirectory scratch;

    std::string written(DataFileType type, const std::vector<uint8_t>& bytes)
    {
        EXPECT_EQ(DataFileWrite(scratch.file("data.out"), type, bytes), rcOk);
        return scratch.read("data.out");
    }

    // The file read back into a buffer of size bytes first filled with EEh.
    std::vector<uint8_t> readBack(DataFileType type, size_t size, uint32_t& count)
    {
        std::vector<uint8_t> buffer(size, 0xEE);
        EXPECT_EQ(DataFileRead(scratch.file("data.out"), type, buffer, count), rcOk);
        return buffer;
    }
};

TEST_F(DataFileTest, TwentyLettersMakeAFullLineAndAFilledUpOne)
{
    EXPECT_EQ(written(dataFileZephalin, counting(20, 'A')),
              kHead + kColumns +
                  "\r\n 00000  41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50     ABCDEFGHIJKLMNOP"
                  "\r\n 00001  51 52 53 54" +
                  std::string(36 + 5, ' ') + "QRST");
}

TEST_F(DataFileTest, NineHundredSixtyOneBytesBreakThePageAfterSixtyLines)
{
    std::string text = written(dataFileZephalin, counting(961));
    size_t pageBreak = text.find("\r\n\f\r\n");
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_EQ(text.find('\f', pageBreak + 3), std::string::npos);
    // The page holds the lines 00000 to 0003B; 0003B is the last before the break.
    EXPECT_EQ(text.substr(pageBreak - 77, 12), "\n 0003B  B0 ");
    EXPECT_EQ(text.substr(pageBreak - 21, 21), "     ................");
    EXPECT_EQ(text.substr(pageBreak + 5), kColumns + "\r\n 0003C  C0" + std::string(45 + 5, ' ') + ".");
    EXPECT_EQ(text.substr(0, kHead.size() + kColumns.size()), kHead + kColumns);

    // 960 bytes end with the page: no break after the last line.
    text = written(dataFileZephalin, counting(960));
    EXPECT_EQ(text.find('\f'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 21), "     ................");
}

TEST_F(DataFileTest, UnprintableBytesShowAsDotsAndABlankAsItself)
{
    EXPECT_EQ(written(dataFileZephalin, {0x00, 0x7F, 0x80, 0x20, 0x7E, 0xFF}),
              kHead + kColumns + "\r\n 00000  00 7F 80 20 7E FF" + std::string(30 + 5, ' ') + "... ~.");
    EXPECT_EQ(written(dataFileZephalin, {}), kHead + kColumns);
}

TEST_F(DataFileTest, EveryByteValueRoundTripsAlsoWithLineFeedsAndOtherSpacing)
{
    const std::vector<uint8_t> all = counting(256);
    std::string text = written(dataFileZephalin, all);
    uint32_t count = 0;
    EXPECT_EQ(readBack(dataFileZephalin, 256, count), all);
    EXPECT_EQ(count, 256u);

    // An editor's version: LF line ends, a tab after the line number, the
    // values two blanks apart; the character columns are left as they were.
    std::string edited;
    std::regex dataLine(R"(^ ([0-9A-F]{5}) ((?: [0-9A-F]{2}){16})     (.{16})$)");
    std::string line;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find("\r\n", at);
        line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::smatch parts;
        if (std::regex_match(line, parts, dataLine)) {
            std::string values = std::regex_replace(parts[2].str(), std::regex(" "), "  ");
            line = parts[1].str() + "\t" + values + "\t" + parts[3].str();
        }
        edited += line + "\n";
        at = end == std::string::npos ? text.size() + 1 : end + 2;
    }
    ASSERT_NE(edited.find("00002\t  20  21"), std::string::npos);
    scratch.write("data.out", edited);
    EXPECT_EQ(readBack(dataFileZephalin, 256, count), all);
    EXPECT_EQ(count, 256u);
}

TEST_F(DataFileTest, AZephalinFileReadForMoreOrLessThanItHolds)
{
    written(dataFileZephalin, counting(100, 0x30));
    uint32_t count = 0;
    EXPECT_EQ(readBack(dataFileZephalin, 50, count), counting(50, 0x30));
    EXPECT_EQ(count, 50u);
    std::vector<uint8_t> expected = counting(100, 0x30);
    expected.resize(200, 0);
    EXPECT_EQ(readBack(dataFileZephalin, 200, count), expected);
    EXPECT_EQ(count, 100u);
}

TEST_F(DataFileTest, AShortLastLineEndsWhereItsCharacterColumnBegins)
{
    // Last lines whose character column reads like hexadecimal values.
    const std::vector<std::vector<uint8_t>> tails = {
        {0x41, 0x42},               // "AB"
        {0x30, 0x41, 0x20},         // "0A "
        {0x20, 0x20},               // blanks only
        {0x46, 0x20, 0x46, 0x31},   // "F F1"
    };
    for (const std::vector<uint8_t>& tail : tails) {
        std::vector<uint8_t> bytes = counting(16, 0x61);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        SCOPED_TRACE(bytes.size());
        written(dataFileZephalin, bytes);
        uint32_t count = 0;
        std::vector<uint8_t> expected = bytes;
        expected.resize(40, 0);
        EXPECT_EQ(readBack(dataFileZephalin, 40, count), expected);
        EXPECT_EQ(count, bytes.size());
    }
}

TEST_F(DataFileTest, TextFilesReadHexadecimalBytesUpToTheFirstOtherToken)
{
    struct TextCase {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    const TextCase cases[] = {
        {"1 a2 FF", {0x01, 0xA2, 0xFF}},
        {"01 02\r\n03\n\n  04\f", {0x01, 0x02, 0x03, 0x04}},
        {"A2FF0", {0xA2, 0xFF, 0x00}},
        {"10 20 zz 30", {0x10, 0x20}},
        {"10 2G 30", {0x10, 0x02}},
        {"", {}},
        {"0 1 2 3 4 5 6 7 8 9", {0, 1, 2, 3, 4, 5, 6, 7}},   // longer than the buffer
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        scratch.write("data.out", c.text);
        uint32_t count = 0;
        std::vector<uint8_t> expected = c.bytes;
        expected.resize(8, 0);
        EXPECT_EQ(readBack(dataFileText, 8, count), expected);
        EXPECT_EQ(count, c.bytes.size());
    }
}

TEST_F(DataFileTest, BinaryFilesAreTheRawBytes)
{
    const std::vector<uint8_t> bytes = {0x00, 0x0A, 0x0D, 0x1A, 0xFF};
    EXPECT_EQ(written(dataFileBinary, bytes), std::string("\x00\x0A\x0D\x1A\xFF", 5));
    uint32_t count = 0;
    EXPECT_EQ(readBack(dataFileBinary, 8, count), (std::vector<uint8_t>{0x00, 0x0A, 0x0D, 0x1A, 0xFF, 0, 0, 0}));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(readBack(dataFileBinary, 3, count), (std::vector<uint8_t>{0x00, 0x0A, 0x0D}));
    EXPECT_EQ(count, 3u);
}

TEST_F(DataFileTest, AFailedWriteLeavesTheOldFile)
{
    for (DataFileType type : {dataFileBinary, dataFileZephalin}) {
        scratch.write("data.out", "old data");
        {
            FileSizeLimit limit(100);
            EXPECT_EQ(DataFileWrite(scratch.file("data.out"), type, counting(961)), rcDataFileError);
        }
        EXPECT_EQ(scratch.read("data.out"), "old data");
        EXPECT_EQ(scratch.names(), std::vector<std::string>{"data.out"});
    }
    // Text files are only read.
    EXPECT_EQ(DataFileWrite(scratch.file("data.out"), dataFileText, counting(4)), rcDataFileError);
    EXPECT_EQ(scratch.read("data.out"), "old data");
    EXPECT_EQ(DataFileWrite(scratch.file("none/data.out"), dataFileBinary, counting(4)), rcDataFileError);
}

TEST_F(DataFileTest, AMissingFileOrADirectoryCannotBeRead)
{
    std::vector<uint8_t> buffer(4, 0xEE);
    uint32_t count = 9;
    EXPECT_EQ(DataFileRead(scratch.file("missing"), dataFileBinary, buffer, count), rcDataFileError);
    EXPECT_EQ(DataFileRead(scratch.path(), dataFileZephalin, buffer, count), rcDataFileError);
    EXPECT_EQ(buffer, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(count, 0u);
}

} // namespace
