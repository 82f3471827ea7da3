#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_files.h"
#include "tests/platform/scratch_directory.h"

namespace {

TEST(ProgramFiles, BothFilesStandBesideTheExecutable)
{
    ProgramFiles files = ProgramFilesLocate();
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(files.programDirectory + "/" + std::filesystem::path(exe).filename().string(), exe);
    EXPECT_EQ(files.helpFile, files.programDirectory + "/Zephalin.Hlp");
    EXPECT_EQ(files.optionFile, files.programDirectory + "/Zephalin.Opt");
}

TEST(ProgramFiles, OptionFileMovesToTheConfigurationDirectoryWhenTheProgramDirectoryIsNotWritable)
{
    ScratchDirectory scratch;
    scratch.write("not-a-directory", "x");
    std::string unwritable = scratch.file("not-a-directory");
    struct Case {
        const char* xdg;
        const char* expected;   // below the scratch directory
    };
    const Case cases[] = {
        {"/xdg", "/xdg/zephalin"},
        {"", "/home/.config/zephalin"},
        {nullptr, "/home/.config/zephalin"},
        {"relative", "/home/.config/zephalin"},   // only an absolute XDG_CONFIG_HOME counts
    };
    for (const Case& c : cases) {
        std::string xdg = c.xdg != nullptr && c.xdg[0] == '/' ? scratch.path() + c.xdg : (c.xdg ? c.xdg : "");
        std::string home = scratch.path() + "/home";
        std::string directory = OptionFileDirectory(unwritable, c.xdg ? xdg.c_str() : nullptr, home.c_str());
        EXPECT_EQ(directory, scratch.path() + c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(directory));
    }
    EXPECT_EQ(OptionFileDirectory(scratch.path(), "/xdg", "/home"), scratch.path());
}

} // namespace
