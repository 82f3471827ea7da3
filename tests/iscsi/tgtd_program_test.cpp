#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "shell/command_line.h"
#include "shell/entry.h"
#include "tests/iscsi/tgtd_target.h"

namespace {

// The program started on a bus file naming the fixture's two tgtd LUNs
// lists them at their IDs.
TEST(TgtdProgram, BusFileWithTgtdLunsIsListed)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zeph-tgtd-" + std::to_string(::getpid()) + ".bus");
    std::ofstream(file) << "adapter 0\ntarget 0 iscsi " << tgtd.lunUrl(1) << "\ntarget 3 iscsi " << tgtd.lunUrl(2)
                        << "\n";
    HeadlessConsole console;
    HeadlessConsoleScope scope(console);
    ConsoleTranscriptClear();
    int exitStatus = ProgramEntry({"./zephalin", "/BUS", file.string()}, false);
    std::filesystem::remove(file);
    EXPECT_EQ(exitStatus, exitNormal);
    const std::string& shown = ConsoleTranscript();
    for (const char* line : {"Target  0: IET      VIRTUAL-DISK     0001\n", "Target  1: No Connection\n",
                             "Target  3: IET      VIRTUAL-DISK     0001\n", "Target  7: Host\n"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << "in:\n" << shown;
    }
}

} // namespace
