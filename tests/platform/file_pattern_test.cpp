#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_pattern.h"
#include "tests/platform/scratch_directory.h"

namespace {

TEST(FilePattern, MatchesWithoutRegardToCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "IMLST.BIN", true},
        {"*.*", "README", true},
        {"", "anything", true},
        {"*.BIN", "imlst.bin", true},
        {"*.BIN", "imlst.bin.old", false},
        {"*.BIN", "imlst.bi", false},
        {"IM?ST.*", "imlst", true},
        {"IM?ST.*", "imst.bin", false},
        {"?", "", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"log*.out", "LOGDMP3.OUT", true},
        {"*", "x.y", true},
        {"x.*", "x.", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameMatches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    }
}

TEST(FilePattern, SplitKeepsTheDirectoryAsTyped)
{
    EXPECT_EQ(FilePatternSplit("data/sub/*.BIN").directory, "data/sub/");
    EXPECT_EQ(FilePatternSplit("data/sub/*.BIN").name, "*.BIN");
    EXPECT_EQ(FilePatternSplit("*.BIN").directory, "");
    EXPECT_EQ(FilePatternSplit("/x").directory, "/");
}

TEST(FilePattern, ListsRegularVisibleFilesSortedWithoutRegardToCase)
{
    ScratchDirectory scratch;
    for (const char* name : {"b.bin", "A.BIN", "c.BIN", ".hidden.bin", "a.txt", "B.bin"}) {
        scratch.write(name, "x");
    }
    std::filesystem::create_directory(scratch.file("dir.bin"));
    std::filesystem::create_symlink(scratch.file("dir.bin"), scratch.file("link.bin"));
    std::filesystem::create_symlink(scratch.file("a.txt"), scratch.file("z.bin"));
    EXPECT_EQ(FilesMatching(scratch.path() + "/*.bin"),
              (std::vector<std::string>{"A.BIN", "B.bin", "b.bin", "c.BIN", "z.bin"}));
    EXPECT_EQ(FilesMatching(scratch.path() + "/*.none"), std::vector<std::string>{});
    EXPECT_EQ(FilesMatching(scratch.path() + "/missing/*.*"), std::vector<std::string>{});
}

TEST(FilePattern, SerialNumberFileNameKeepsOnlySafeCharacters)
{
    EXPECT_EQ(FileNameSanitise("  3KV0/..\\A_1-b\t\xE9.out"), "3KV0..A_1-b.out");
    EXPECT_EQ(FileNameSanitise(""), "");
}

} // namespace
