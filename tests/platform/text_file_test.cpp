#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "tests/platform/scratch_directory.h"

namespace {

TEST(TextFile, WriterPutsCrLfAndAppends)
{
    ScratchDirectory scratch;
    TextFileWriter writer;
    ASSERT_EQ(writer.open(scratch.file("r.out"), textCreate), rcOk);
    EXPECT_TRUE(writer.write("Drive 3\n\nLBA 0x10"));
    EXPECT_TRUE(writer.write("\n"));
    EXPECT_EQ(writer.close(), rcOk);
    ASSERT_EQ(writer.open(scratch.file("r.out"), textAppend), rcOk);
    EXPECT_TRUE(writer.write("end\n"));
    EXPECT_EQ(writer.close(), rcOk);
    EXPECT_EQ(scratch.read("r.out"), "Drive 3\r\n\r\nLBA 0x10\r\nend\r\n");
}

TEST(TextFile, EachWriteIsInTheFileBeforeTheClose)
{
    ScratchDirectory scratch;
    TextFileWriter writer;
    ASSERT_EQ(writer.open(scratch.file("log.out"), textCreate), rcOk);
    EXPECT_TRUE(writer.write("first record\n"));
    EXPECT_EQ(scratch.read("log.out"), "first record\r\n");
    EXPECT_TRUE(writer.write("second\n"));
    EXPECT_EQ(scratch.read("log.out"), "first record\r\nsecond\r\n");
    EXPECT_EQ(writer.close(), rcOk);
}

TEST(TextFile, WriterIntoMissingDirectoryFails)
{
    ScratchDirectory scratch;
    TextFileWriter writer;
    EXPECT_EQ(writer.open(scratch.file("no/r.out"), textCreate), rcFailed);
    EXPECT_FALSE(writer.write("x\n"));
    EXPECT_EQ(writer.close(), rcFailed);
}

TEST(TextFile, ReaderTakesCrLfAndLfLines)
{
    ScratchDirectory scratch;
    scratch.write("in.txt", "one\r\ntwo\nthree\r\r\n\nlast");
    TextFileReader reader;
    ASSERT_EQ(reader.open(scratch.file("in.txt")), rcOk);
    std::vector<std::string> lines;
    for (std::string line; reader.readLine(line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\r", "", "last"}));
    EXPECT_EQ(reader.open(scratch.file("missing")), rcFailed);
}

} // namespace
