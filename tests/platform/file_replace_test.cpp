#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/stat.h>

#include "platform/file_replace.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/file_size_limit.h"

namespace {

std::span<const uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(FileReplace, NewFileAndReplacedFileHoldExactlyTheBytes)
{
    ScratchDirectory scratch;
    std::string path = scratch.file("Zephalin.Opt");
    ASSERT_EQ(FileReplaceAtomically(path, bytesOf(std::string("first\0\1", 7))), rcOk);
    EXPECT_EQ(scratch.read("Zephalin.Opt"), std::string("first\0\1", 7));
    ASSERT_EQ(FileReplaceAtomically(path, bytesOf("2nd")), rcOk);
    EXPECT_EQ(scratch.read("Zephalin.Opt"), "2nd");
    ASSERT_EQ(FileReplaceAtomically(path, std::string_view("text\r\n")), rcOk);
    EXPECT_EQ(scratch.read("Zephalin.Opt"), "text\r\n");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"Zephalin.Opt"});
}

TEST(FileReplace, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    ScratchDirectory scratch;
    scratch.write("Zephalin.Opt", "old contents");
    std::string big(4096, 'n');
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(FileReplaceAtomically(scratch.file("Zephalin.Opt"), bytesOf(big)), rcFailed);
    }
    EXPECT_EQ(scratch.read("Zephalin.Opt"), "old contents");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"Zephalin.Opt"});
}

TEST(FileReplace, WhatIsNoRegularFileIsLeftAsItIs)
{
    ScratchDirectory scratch;
    ASSERT_EQ(mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", scratch.file("null"));
    std::filesystem::create_directory(scratch.file("folder"));
    for (const char* name : {"fifo", "null", "folder"}) {
        EXPECT_EQ(FileReplaceAtomically(scratch.file(name), bytesOf("x")), rcFailed) << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(scratch.file("fifo"))));
    EXPECT_EQ(std::filesystem::read_symlink(scratch.file("null")), "/dev/null");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.file("folder")));
    EXPECT_EQ(scratch.names().size(), 3u);
}

// A SIGTERM that comes while the file is written (raised here when the
// write meets the file size limit) waits until no new file is left behind.
TEST(FileReplaceDeathTest, AnEndingSignalWaitsUntilTheNewFileIsGone)
{
    ScratchDirectory scratch;
    scratch.write("Zephalin.Opt", "old contents");
    const std::string path = scratch.file("Zephalin.Opt");
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, [](int) { std::raise(SIGTERM); });
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 10;
            setrlimit(RLIMIT_FSIZE, &limit);
            FileReplaceAtomically(path, bytesOf(std::string(4096, 'n')));
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(scratch.read("Zephalin.Opt"), "old contents");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"Zephalin.Opt"});
}

TEST(FileReplace, MissingDirectoryFails)
{
    ScratchDirectory scratch;
    EXPECT_EQ(FileReplaceAtomically(scratch.file("none/Zephalin.Opt"), bytesOf("x")), rcFailed);
}

TEST(FileRead, WholeFileMissingTooLargeOrNoRegularFile)
{
    ScratchDirectory scratch;
    scratch.write("f", std::string("ab\0c", 4));
    std::vector<uint8_t> bytes{9};
    EXPECT_EQ(FileReadWhole(scratch.file("f"), 4, bytes), rcOk);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 0, 'c'}));
    EXPECT_EQ(FileReadWhole(scratch.file("f"), 3, bytes), rcFailed);
    EXPECT_EQ(FileReadWhole(scratch.file("missing"), 100, bytes), rcFailed);
    EXPECT_EQ(FileReadWhole(scratch.path(), 100, bytes), rcFailed);
    ASSERT_EQ(mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(FileReadWhole(scratch.file("fifo"), 100, bytes), rcFailed);
    EXPECT_TRUE(bytes.empty());
}

} // namespace
