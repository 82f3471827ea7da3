#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/family_pages.h"
#include "logdump/log_dump_target.h"
#include "platform/dos_format.h"
#include "platform/keys.h"
#include "platform/result_code.h"
#include "platform/text_file.h"
#include "tests/logdump/expected_dumps.h"
#include "tests/logdump/log_dump_bus.h"
#include "tests/support/file_size_limit.h"

namespace {

const std::string kStars = " " + std::string(78, '*') + "\n";

struct Banner {
    const char* line;
    bool twoEmptyLines;
};
constexpr Banner kLogBanners[kLogCount] = {
    {" ** Event Log ** Event Log ** Event Log ** Event Log ** Event Log ** Event Log **", false},
    {" ** Media Error Log ** Media Error Log ** Media Error Log ** Media Error Log **", false},
    {" ******* Hardware Error Log ** Hardware Error Log ** Hardware Error Log *******", true},
    {" ******* Spare Error Log #1 ** Spare Error Log #1 ** Spare Error Log #1 *******", true},
    {" ******* Log Only Log **  Log Only Log ** Log Only Log ** Log Only Log ********", true},
    {" ** Rewrite Log ** Rewrite Log ** Rewrite Log ** Rewrite Log ** Rewrite Log ***", true},
    {" ******** Reassign Log ** Reassign Log ** Reassign Log ** Reassign Log ********", true},
    {" **** Reallocate Log ** Reallocate Log ** Reallocate Log ** Reallocate Log ****", true},
    {" ********* Grown Defect List ** Grown Defect List ** Grown Defect List ********", true},
    {" ** Servo Error Log ** Servo Error Log ** Servo Error Log ** Servo Error Log **", false},
};
constexpr const char* kHistoryBanners[6] = {
    " ********************* OXB KTL Mean Squared Error History Log *****************",
    " ******* OXB KTL Asymmetry History Log ** OXB KTL Asymmetry History Log *******",
    " ** OXB KTL Precompensation History Log**OXB KTL Precompensation History Log **",
    " ******* OXB KTL DC Offset History Log ** OXB KTL DC Offset History Log *******",
    " *** OXB KTL Timing Offset History Log ** Oxb KTL Timing Offset History Log ***",
    " ********** Fly Height Delta ** Fly Height Delta ** Fly Height Delta **********",
};

const std::string kHead = "ZEPHALIN Version 11.0F Beta\n  (c) Orvane Storage Systems Division\n\n"
                          "System Date--> 12/23/26\nSystem Time--> 09:30:00\n\n";

// Every log from first to last, empty, each closed by an empty line.
std::string EmptyLogs(int first, int last)
{
    std::string text;
    for (int log = first; log <= last; ++log) {
        text += kStars + kLogBanners[log].line + "\n" + kStars + "\n";
        if (kLogBanners[log].twoEmptyLines)
            text += "\n";
        text += "     0 entries in log, 0 printed.\n\n\n";
    }
    return text;
}

// The seven views of empty histories: thresholds 200 + 10t and -40 - t, the
// reference of head h in view t 500 + 10h + t (as the family drives ship them).
std::string EmptyHistories(int heads)
{
    std::string text;
    for (int view = 0; view < 7; ++view) {
        text += "\n\n";
        if (view < 6)
            text += kStars + kHistoryBanners[view] + "\n" + kStars + "\n\n";
        if (view < 5)
            text += DosFormat("Absolute Threshold: %6d          Delta From Reference Threshold: %6d\n", 200 + 10 * view,
                              -40 - view);
        else
            text += view == 5 ? "  Outer Diameter KTL Statistics\n\n" : "  Inner Diameter KTL Statistics\n\n";
        for (int group = 0; group < heads; group += 8) {
            text += "\n\n" + std::string(17, ' ');
            for (int head = group; head < heads && head < group + 8; ++head)
                text += DosFormat(head < 10 ? "Head%d  " : "Head%d ", head);
            text += "\n     Reference  ";
            for (int head = group; head < heads && head < group + 8; ++head)
                text += DosFormat("%6d ", 500 + 10 * head + view);
        }
        text += "\n\n";
    }
    return text;
}

// Words 200h to 3FFh of a drive whose byte at a is the low byte of a + generation.
std::string ServoRam(int generation)
{
    std::string text;
    for (unsigned base : {0x200u, 0x300u}) {
        if (base == 0x300)
            text += "\n\n";
        text += DosFormat("                        Servo RAM Data (#%X - #%XFF)\n", base, base >> 8);
        text += "                        ----------------------------\n";
        text += "\nAddr.     +0     +1     +2     +3     +4     +5     +6     +7\n";
        for (unsigned row = base; row < base + 0x100; row += 8) {
            text += DosFormat("\n#%04X     ", row);
            for (unsigned a = row; a < row + 8; ++a)
                text += DosFormat("#%02X%02X  ", (a + generation) & 0xFF, (a + 1 + generation) & 0xFF);
        }
    }
    return text;
}

TEST(TargetDump, EachFamilyIsDumpedWholeAndLeftAsFound)
{
    struct Case {
        FamilyModel model;
        const char* sections;
        const char* csv;
        std::string rest;    // from the logs to the end
        const char* keys;    // the boxes the drive's way into its special state shows
        bool history;
        uint8_t last;        // the dump's last command
    };
    const Case cases[] = {
        {emulatedQuartzScsi, kClass9Sections, kClass9Csv, EmptyLogs(1, 8) + ServoRam(9), "\r\r<F2>\r", false, 0x3C},
        {emulatedQuartzSsa, kClass10Sections, kClass10Csv, EmptyLogs(1, 8) + ServoRam(10), "\r\r<F2>\r", false, 0xC4},
        {emulatedGarnetFcal, kClass11Sections, kClass11Csv, EmptyLogs(1, 9), "\r\r\r", false, 0x40},
        {emulatedGarnetScsi, kClass12Sections, kClass12Csv, EmptyLogs(1, 9) + EmptyHistories(20), "\r", true, 0x15},
        {emulatedOnyxFcal, kClass13Sections, kClass13Csv, EmptyLogs(0, 9), "\r", false, 0x15},
    };
    for (const Case& c : cases) {
        TargetDump test(c.model);
        SCOPED_TRACE(test.table[TargetDump::kDriveId].familyName);
        test.specialCodeFile("SP4ST.BIN");
        keysscript(test.console, c.keys);

        EXPECT_EQ(test.dump(c.history), rcOk);
        EXPECT_EQ(test.console.keysLeft(), 0u);
        EXPECT_EQ(test.scratch.read("report.out"),
                  TextWithCrLf(kHead + c.sections + c.rest + "\n\nEnd of LogDump\n"));
        EXPECT_EQ(test.scratch.read("table.out"), TextWithCrLf(c.csv));
        EXPECT_TRUE(test.other->recorder().requests().empty());
        EXPECT_FALSE(test.drive->specialMode());
        const bool specialCode = c.model <= emulatedQuartzSsa;
        EXPECT_EQ(test.drive->specialCode(), specialCode);
        EXPECT_EQ(test.boxShown("Logdump Successful - power cycle file to continue"), specialCode);
        // Special code is left to the power cycle (the servo RAM was read last); special mode
        // ends with Mode Select, a changed definition with Change Definition 01h.
        EXPECT_EQ(test.device->recorder().opcodes().back(), c.last);
    }
}

} // namespace

namespace {

std::vector<uint8_t> ChangeDefinition(uint8_t parameter) { return {0x40, 0x00, 0x01, parameter, 0, 0, 0, 0, 0, 0}; }

TEST(TargetDump, SpecialModeIsReachedAsTheFamilyAllowsAndUndone)
{
    // Class 11 takes special mode only after Change Definition 03h; class 12 at once.
    TargetDump garnet(emulatedGarnetFcal);
    keysscript(garnet.console, "\r\r\r");
    ASSERT_EQ(garnet.dump(), rcOk);
    EXPECT_EQ(garnet.cdbs(0x40), (std::vector{ChangeDefinition(0x03), ChangeDefinition(0x01)}));

    TargetDump direct(emulatedGarnetScsi);
    keysscript(direct.console, "\r");
    ASSERT_EQ(direct.dump(), rcOk);
    EXPECT_TRUE(direct.cdbs(0x40).empty());
    std::vector<RecordedRequest> selects;
    for (const RecordedRequest& request : direct.device->recorder().requests())
        if (request.cdb[0] == 0x15)
            selects.push_back(request);
    ASSERT_EQ(selects.size(), 2u);
    // Header, descriptor and page 0 alone; its first parameter byte's five low bits set, then cleared.
    for (const RecordedRequest& select : selects)
        EXPECT_EQ(select.cdb, (std::vector<uint8_t>{0x15, 0x10, 0x00, 0x00, 24, 0x00}));
    EXPECT_EQ(selects[0].dataOut[14] & 0x1F, 0x1F);
    EXPECT_EQ(selects[1].dataOut[14] & 0x1F, 0x00);
}

TEST(TargetDump, TheSpecialCodeFormRefusesAMissingFileAsksAgainAfterAFailedDownloadAndF3Aborts)
{
    TargetDump dump(emulatedQuartzScsi);
    dump.specialCodeFile("missing.bin");
    FaultRule refuse;
    refuse.opcode = 0x3B;
    refuse.sense = {0x05, 0x24, 0x00, 0x0134};
    dump.device->faults().add(refuse);
    // Two boxes on the way to special code; F2 on a missing file; the name
    // typed over it; the download refused; F3.
    keysscript(dump.console, "\r\r<F2>\r<CtrlBS>");
    keysscript(dump.console, dump.scratch.file("SP4ST.BIN") + "<F2>\r<F3>");

    EXPECT_EQ(dump.dump(), rcLeft);
    EXPECT_EQ(dump.console.keysLeft(), 0u);
    EXPECT_TRUE(dump.boxShown("Invalid Filename."));
    EXPECT_TRUE(dump.boxShown("Check condition received on WriteBuffer."));
    EXPECT_EQ(dump.cdbs(0x3B).size(), 1u);
    EXPECT_FALSE(dump.drive->specialCode());
    EXPECT_FALSE(dump.boxShown("power cycle"));
    // The form was shown over the Log Dump form, and again after the failed download.
    size_t forms = 0;
    for (const ConsoleScreen& screen : dump.console.shown)
        forms += screenrow(screen, 8).starts_with(
            "     Special microcode required to dump the error logs on this hard drive.     ");
    EXPECT_GE(forms, 2u);
    EXPECT_TRUE(wasShown(dump.console.shown, 13, "      Special Code Filename==> " + dump.scratch.file("missing.bin")));
    // The name kept is the one that was opened.
    char kept[200] = {};
    optionget(dump.store, "SP4", sizeof kept, kept);
    EXPECT_STREQ(kept, dump.scratch.file("SP4ST.BIN").c_str());
    EXPECT_EQ(dump.scratch.read("report.out").find("End of LogDump"), std::string::npos);
}

TEST(TargetDump, AFailureAfterSpecialModeStillSwitchesItOff)
{
    // The directory read is the drive's third drive-log read.
    const uint32_t nth = CommandNumberOf(emulatedGarnetScsi, 0xE0, 3, "\r");
    TargetDump dump(emulatedGarnetScsi);
    FaultRule fault;
    fault.opcode = 0xE0;
    fault.nth = nth;
    fault.sense = {0x03, 0x11, 0x00, 0x0301};
    dump.device->faults().add(fault);
    keysscript(dump.console, "\r\r");
    EXPECT_EQ(dump.dump(), rcCommandError);
    EXPECT_TRUE(dump.boxShown("Check condition received on Read Diagnostic."));
    EXPECT_FALSE(dump.drive->specialMode());
    EXPECT_EQ(dump.device->recorder().opcodes().back(), 0x15);
    EXPECT_EQ(dump.scratch.read("report.out").find("End of LogDump"), std::string::npos);
}

TEST(TargetDump, AFileThatCannotBeWrittenFailsTheDumpWithSix)
{
    TargetDump dump(emulatedGarnetScsi);
    keysscript(dump.console, "\r\r");
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(dump.dump(), rcFileError);
    }
    EXPECT_TRUE(dump.boxShown("Could not write output file:"));
    EXPECT_TRUE(wasShown(dump.console.shown, 18, dump.scratch.file("report.out")));
    EXPECT_FALSE(dump.drive->specialMode());
    EXPECT_EQ(dump.console.keysLeft(), 0u);
}

TEST(TargetDump, AReportThatCannotBeCreatedFailsBeforeAnyCommand)
{
    for (const char* path : {"/dev/null", "no-such-folder/report.out"}) {
        TargetDump dump(emulatedGarnetScsi);
        dump.device->recorder().clear();
        dump.console.key(keyEnter);
        DumpRequest request{path, dump.scratch.file("table.out"), false};
        EXPECT_EQ(LogDumpTarget(&dump.handle, dump.display, dump.table[TargetDump::kDriveId], request, dump.store),
                  rcFileError);
        EXPECT_TRUE(dump.boxShown("Could not open output file:"));
        EXPECT_TRUE(dump.device->recorder().requests().empty());
    }
}

} // namespace
