#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/regular_file.h"
#include "tests/platform/scratch_directory.h"

namespace {

// A FIFO without a writer would block a plain open for ever; it is refused at once.
TEST(RegularFile, OnlyARegularFileIsOpenedAndNothingBlocks)
{
    ScratchDirectory scratch;
    scratch.write("image.bin", "IMAGE");
    ASSERT_EQ(mkfifo(scratch.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(scratch.file("folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink(scratch.file("image.bin").c_str(), scratch.file("link").c_str()), 0);
    struct Case {
        std::string path;
        bool opened;
    };
    const Case cases[] = {
        {scratch.file("image.bin"), true}, {scratch.file("link"), true},   {scratch.file("pipe"), false},
        {scratch.file("folder"), false},   {"/dev/null", false},            {scratch.file("missing"), false},
    };
    for (const Case& c : cases) {
        FileHandle file = RegularFileOpen(c.path);
        EXPECT_EQ(file != nullptr, c.opened) << c.path;
        if (file) {
            char bytes[8] = {};
            EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file.get()), 5u);
            EXPECT_EQ(std::string(bytes), "IMAGE");
        }
        const int fd = RegularFileOpenDescriptor(c.path);
        EXPECT_EQ(fd >= 0, c.opened) << c.path;
        if (fd >= 0) {
            close(fd);
        }
    }
}

// A FIFO with no reader, a device or a folder named as an output file is
// refused at once and left as it was; a regular file is emptied or appended to.
TEST(RegularFile, OnlyANewOrARegularFileIsWritten)
{
    ScratchDirectory scratch;
    ASSERT_EQ(mkfifo(scratch.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(scratch.file("folder").c_str(), 0700), 0);
    for (const std::string& path : {scratch.file("pipe"), scratch.file("folder"), std::string("/dev/null")}) {
        EXPECT_EQ(RegularFileWrite(path, false), nullptr) << path;
        EXPECT_EQ(RegularFileWrite(path, true), nullptr) << path;
    }
    struct Case {
        bool append;
        const char* after;
    };
    for (const Case& c : {Case{true, "OLDNEW"}, Case{false, "NEW"}}) {
        scratch.write("old.out", "OLD");
        FileHandle file = RegularFileWrite(scratch.file("old.out"), c.append);
        ASSERT_NE(file, nullptr);
        std::fputs("NEW", file.get());
        file.reset();
        EXPECT_EQ(scratch.read("old.out"), c.after);
    }
    FileHandle created = RegularFileWrite(scratch.file("new.out"), false);
    EXPECT_NE(created, nullptr);
}

} // namespace
