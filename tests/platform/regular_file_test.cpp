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

} // namespace
