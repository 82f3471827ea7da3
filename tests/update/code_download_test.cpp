#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "emulator/fault_script.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "scsi/vendor_constants.h"
#include "tests/support/screen_reading.h"
#include "tests/update/update_fixture.h"
#include "update/code_download.h"
#include "update/microcode_load.h"

namespace {

// The requests as "TUR", "RESET" and "WB" with their mode, buffer ID, offset and length.
std::vector<std::string> sequence(const RequestRecorder& recorder)
{
    std::vector<std::string> out;
    for (const RecordedRequest& r : recorder.requests()) {
        if (r.kind == deviceReset) {
            out.push_back("RESET");
        } else if (r.cdb[0] == 0x00) {
            out.push_back("TUR");
        } else if (r.cdb[0] == 0x3B) {
            char text[64];
            std::snprintf(text, sizeof text, "WB %02X %02X %02X%02X%02X %02X%02X%02X", r.cdb[1], r.cdb[2], r.cdb[3],
                          r.cdb[4], r.cdb[5], r.cdb[6], r.cdb[7], r.cdb[8]);
            out.push_back(text);
        } else {
            out.push_back("OP " + std::to_string(r.cdb[0]));
        }
    }
    return out;
}

using CodeDownloadTest = UpdateFixture;

TEST_F(CodeDownloadTest, TwoChunksIntoAParallelScsiDriveResetFirstAndAcceptTheUnitAttention)
{
    TargetEntry entry = attach(emulatedGarnetScsi, 12, interfaceParallelScsi);
    std::string file = codefile("IMLST.BIN", 2 * kCodeChunkLength);

    EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, progress), rcOk);
    EXPECT_EQ(sequence(device->recorder()),
              (std::vector<std::string>{"TUR", "TUR", "RESET", "TUR", "TUR", "WB 05 00 000000 008000",
                                        "WB 05 01 000000 008000", "TUR", "TUR"}));
    const auto& requests = device->recorder().requests();
    std::string image = scratch.read("IMLST.BIN");
    EXPECT_TRUE(std::string(requests[5].dataOut.begin(), requests[5].dataOut.end()) == image.substr(0, kCodeChunkLength));
    EXPECT_TRUE(std::string(requests[6].dataOut.begin(), requests[6].dataOut.end()) == image.substr(kCodeChunkLength));
    EXPECT_EQ(drive->microcodeBytes(), 2 * kCodeChunkLength);
    EXPECT_EQ(ConsoleRowText(22).substr(26, 25), "Updating Microcode...    ");
    EXPECT_EQ(ConsoleRowText(23).substr(28, 22), "Downloading Buffer:  1");
    EXPECT_EQ(ConsoleCellAt(23, 50), (ConsoleCell{'1', 7, 1}));
    EXPECT_EQ(clock.slept(), 0);
}

TEST_F(CodeDownloadTest, AnSsaDriveGetsNeitherResetNorWait)
{
    TargetEntry entry = attach(emulatedQuartzSsa, 10, interfaceSsa);
    std::string file = codefile("SSA.BIN", kCodeChunkLength);

    EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, progress), rcOk);
    EXPECT_EQ(sequence(device->recorder()),
              (std::vector<std::string>{"TUR", "TUR", "TUR", "WB 05 00 000000 008000", "TUR", "TUR"}));
    EXPECT_EQ(clock.slept(), 0);
}

// Keeps a terminal's interval; notes when each show came and rows 23 and 24.
struct TimedConsole : HeadlessConsole {
    struct Shown {
        int64_t at;
        std::string progress;
        std::string below;
    };
    std::vector<Shown> shown;
    TimedConsole() { throttle(33); }
    void show(const ConsoleScreen& screen, bool force) override
    {
        shown.push_back({ClockMonotonicMilliseconds(), ConsoleRowText(23), ConsoleRowText(24)});
        HeadlessConsole::show(screen, force);
    }
};

TEST_F(CodeDownloadTest, AnFcalDriveWaitsThirtySecondsForTheLoopWithTheTextOnScreen)
{
    TimedConsole timed;
    HeadlessConsoleScope timedScope(timed);
    TargetEntry entry = attach(emulatedGarnetFcal, 11, interfaceFcal);
    std::string file = codefile("FCAL.BIN", kCodeChunkLength);

    EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, progress), rcOk);
    EXPECT_GT(clock.slept(), 30000);
    EXPECT_LE(clock.slept(), 31000);
    // The progress and the whole wait text reached the back end before the wait ended.
    const std::string waitText = "Waiting 30 seconds for loop reinitialization";
    auto during = std::find_if(timed.shown.begin(), timed.shown.end(), [&](const TimedConsole::Shown& s) {
        return s.below.substr(28, waitText.size()) == waitText;
    });
    ASSERT_NE(during, timed.shown.end());
    EXPECT_LT(during->at, 30000);
    EXPECT_EQ(during->progress.substr(28, 22), "Downloading Buffer:  0");
    EXPECT_EQ(ConsoleRowText(24), std::string(80, ' '));   // blanked after the wait
}

// What the download tells the form, in order.
struct RecordingProgress : Progress {
    std::vector<std::string> told;
    void title(std::string_view text) override { told.push_back("title " + std::string(text)); }
    void stage(std::string_view text) override { told.push_back("stage " + std::string(text)); }
    void count(uint32_t done, uint32_t total) override
    {
        told.push_back("count " + std::to_string(done) + " of " + std::to_string(total));
    }
    void wait(std::string_view text) override { told.push_back("wait " + std::string(text)); }
    void waitover() override { told.push_back("waitover"); }
};

TEST_F(CodeDownloadTest, TheDownloadReportsEachChunkAndTheLoopWaitWithoutDrawing)
{
    TargetEntry entry = attach(emulatedGarnetFcal, 11, interfaceFcal);
    std::string file = codefile("FCAL3.BIN", 3 * kCodeChunkLength);
    RecordingProgress recording;
    ConsoleScreen before = ConsoleState();

    EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, recording), rcOk);
    EXPECT_EQ(recording.told, (std::vector<std::string>{"title Updating Microcode...", "stage Downloading Buffer: ",
                                                        "count 0 of 3", "count 1 of 3", "count 2 of 3",
                                                        "wait Waiting 30 seconds for loop reinitialization",
                                                        "waitover"}));
    for (int row = 1; row <= kConsoleRows; ++row) {
        EXPECT_EQ(ConsoleRowText(row), screenrow(before, row)) << row;
    }
}

TEST_F(CodeDownloadTest, AClassNineDriveTakesItsMicrocodeWithTheDownloadKey)
{
    TargetEntry entry = attach(emulatedQuartzScsi, kDownloadKeyClass, interfaceParallelScsi);
    std::string file = codefile("Q.BIN", 2 * kCodeChunkLength);

    EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, progress), rcOk);
    EXPECT_EQ(sequence(device->recorder()),
              (std::vector<std::string>{"TUR", "TUR", "RESET", "TUR", "TUR", "WB 05 00 9C0DE5 008000",
                                        "WB 05 01 9C0DE5 008000", "TUR", "TUR"}));
    EXPECT_EQ(drive->microcodeBytes(), 2 * kCodeChunkLength);
    EXPECT_EQ(drive->config().revision, "A1B3");
    EXPECT_EQ(ConsoleRowText(17), std::string(80, ' '));   // no message box
}

// Files that cannot be sent whole never reach the drive.
TEST_F(CodeDownloadTest, RefusedFilesSendNothing)
{
    struct Case {
        const char* name;
        size_t bytes;       // SIZE_MAX: not created; SIZE_MAX - 1: a FIFO
        const char* line;   // the message box's first line, row 17
    };
    const Case cases[] = {
        {"", 0, "Microcode filename required."},
        {"MISSING.BIN", SIZE_MAX, "Invalid filename "},
        {"FIFO.BIN", SIZE_MAX - 1, "Invalid filename "},
        {"EMPTY.BIN", 0, "Cannot load microcode file "},
        {"SHORT.BIN", 40000, "Cannot load microcode file "},
        {"LONG.BIN", 257 * kCodeChunkLength, "Cannot load microcode file "},
    };
    const char* reasons[] = {"", "", "", "it is empty.",
                             "its length (40000 bytes) is not a whole number of 32768-byte chunks.",
                             "it holds 257 chunks, more than 256."};
    TargetEntry entry = attach(emulatedGarnetScsi, 12, interfaceParallelScsi);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string path = c.name;
        if (c.bytes < SIZE_MAX - 1 && *c.name != '\0') {
            path = codefile(c.name, c.bytes);
        } else if (*c.name != '\0') {
            path = scratch.file(c.name);
        }
        if (c.bytes == SIZE_MAX - 1) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        console.key(keyEnter);
        EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, path, progress), rcDataFileError) << c.name;
        EXPECT_NE(ConsoleRowText(17).find(c.line), std::string::npos) << c.name << ": " << ConsoleRowText(17);
        EXPECT_NE(ConsoleRowText(18).find(reasons[i]), std::string::npos) << c.name << ": " << ConsoleRowText(18);
        EXPECT_TRUE(device->recorder().requests().empty()) << c.name;
    }
}

TEST_F(CodeDownloadTest, ARefusedChunkIsReportedAndEndsTheDownload)
{
    TargetEntry entry = attach(emulatedGarnetScsi, 12, interfaceParallelScsi);
    std::string file = codefile("IMLST.BIN", 3 * kCodeChunkLength);
    FaultRule refuse;
    refuse.opcode = 0x3B;
    refuse.nth = 6;   // the second chunk (a reset is not counted as a command)
    refuse.sense = {0x05, 0x24, 0x00, 0x0134};
    device->faults().add(refuse);

    console.key(keyEnter);
    EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, progress), rcCommandError);
    EXPECT_EQ(sequence(device->recorder()).size(), 7u);
    EXPECT_NE(ConsoleRowText(17).find("WriteBuffer"), std::string::npos) << ConsoleRowText(17);
}

TEST_F(CodeDownloadTest, AWriteBufferThatNeverCompletesEndsAfterTenMinutesWithTheBusyCharacterTurning)
{
    TargetEntry entry = attach(emulatedGarnetScsi, 12, interfaceParallelScsi);
    std::string file = codefile("IMLST.BIN", kCodeChunkLength);
    FaultRule hang;
    hang.kind = faultNoCompletion;
    hang.opcode = 0x3B;
    device->faults().add(hang);
    clock.setAutoAdvance(100);   // each reading of the clock

    console.key(keyEnter);
    EXPECT_NE(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, progress), rcOk);
    const int64_t elapsed = ClockMonotonicMilliseconds();
    EXPECT_GE(elapsed, 10 * 60 * 1000);
    EXPECT_LT(elapsed, 11 * 60 * 1000);
    std::string glyphs;
    for (const ConsoleScreen& shown : console.shown) {
        const char glyph = static_cast<char>(shown.cells[0][0].character);
        if (glyph != ' ' && (glyphs.empty() || glyphs.back() != glyph)) {
            glyphs += glyph;
        }
    }
    EXPECT_TRUE(glyphs.starts_with("|/-\\|")) << glyphs;
}

TEST_F(CodeDownloadTest, TheFinalTestUnitReadyIsJudged)
{
    struct Case {
        FaultKind kind;
        SenseCondition sense;
        uint16_t result;
        const char* shown;
    };
    const Case cases[] = {
        {faultBusy, {}, rcFailed, "TUR After Microcode Download"},
        {faultCheckCondition, {0x04, 0x44, 0x00, 0x0118}, rcCommandError, "TUR After Microcode Download"},
    };
    uint8_t id = 3;
    for (const Case& c : cases) {
        TargetEntry entry = attach(emulatedQuartzSsa, 10, interfaceSsa, id++);
        std::string file = codefile("SSA.BIN", kCodeChunkLength);
        FaultRule rule;
        rule.kind = c.kind;
        rule.opcode = 0x00;
        rule.nth = 6;
        rule.sense = c.sense;
        device->faults().add(rule);
        console.key(keyEnter);
        EXPECT_EQ(TargetMicrocodeLoad(&handle, entry, kCodeChunkLength, file, progress), c.result);
        EXPECT_NE(ConsoleRowText(17).find(c.shown), std::string::npos) << ConsoleRowText(17);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

} // namespace
