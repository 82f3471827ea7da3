#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scratch_file.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/tmpdir_scope.h"

namespace {

TEST(ScratchFile, TheFolderIsTmpdirUnlessItHoldsMemory)
{
    ScratchDirectory disk;
    {
        TmpdirScope scope(disk.path());
        EXPECT_EQ(ScratchFolder(), disk.path());
    }
    {
        TmpdirScope scope("/dev/shm");   // tmpfs
        EXPECT_EQ(ScratchFolder(), "/var/tmp");
    }
}

TEST(ScratchFile, WrittenBytesReadBackAndTheFileHasNoName)
{
    ScratchDirectory folder;
    TmpdirScope scope(folder.path());
    ScratchFile file;
    std::vector<uint8_t> bytes(8, 0xEE);
    EXPECT_TRUE(file.read(0, bytes));   // nothing written: zeros, and no file made
    EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0));
    EXPECT_EQ(file.size(), 0u);

    const uint64_t far = uint64_t{1} << 33;   // 8 GiB in: the gap takes no space
    const std::vector<uint8_t> written{1, 2, 3, 4, 5};
    ASSERT_TRUE(file.write(far, written));
    EXPECT_EQ(file.size(), far + 5);
    EXPECT_TRUE(folder.names().empty());

    std::vector<uint8_t> around(9, 0xEE);
    ASSERT_TRUE(file.read(far - 2, around));
    EXPECT_EQ(around, (std::vector<uint8_t>{0, 0, 1, 2, 3, 4, 5, 0, 0}));

    file.clear();
    EXPECT_EQ(file.size(), 0u);
    ASSERT_TRUE(file.read(far, around));
    EXPECT_EQ(around, std::vector<uint8_t>(9, 0));
}

TEST(ScratchFile, AFolderThatCannotHoldItRefusesTheWrite)
{
    ScratchDirectory folder;
    TmpdirScope scope(folder.file("missing"));
    ScratchFile file;
    EXPECT_FALSE(file.write(0, std::vector<uint8_t>(4, 1)));
    EXPECT_EQ(file.size(), 0u);
}

} // namespace
