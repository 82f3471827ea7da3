#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/command_line.h"
#include "shell/entry.h"
#include "tests/forms/forms_fixture.h"
#include "tests/iscsi/tgtd_target.h"

namespace {

// The program started on a bus file naming the fixture's two tgtd LUNs
// shows them present at their IDs on the main screen.
TEST(TgtdProgram, BusFileWithTgtdLunsIsShownOnTheMainScreen)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zeph-tgtd-" + std::to_string(::getpid()) + ".bus");
    std::ofstream(file) << "adapter 0\ntarget 0 iscsi " << tgtd.lunUrl(1) << "\ntarget 3 iscsi " << tgtd.lunUrl(2)
                        << "\n";
    RecordingConsole console;
    HeadlessConsoleScope scope(console);
    console.extended(scanF3);
    int exitStatus = ProgramEntry({"./zephalin", "/BUS", file.string()});
    std::filesystem::remove(file);
    EXPECT_EQ(exitStatus, exitNormal);
    ASSERT_FALSE(console.shown.empty());
    auto field = [&](int row) {
        std::string text;
        for (int column = 12; column < 12 + 26; ++column) {
            text.push_back(static_cast<char>(console.shown.back().cells[row - 1][column - 1].character));
        }
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(field(4), "Unknown");
    EXPECT_EQ(field(5), "No Connection");
    EXPECT_EQ(field(7), "Unknown");
    EXPECT_EQ(field(11), "Host");
}

} // namespace
