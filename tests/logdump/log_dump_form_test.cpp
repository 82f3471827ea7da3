#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "emulator/fault_script.h"
#include "logdump/log_dump_form.h"
#include "logdump/serial_name.h"
#include "platform/result_code.h"
#include "tests/logdump/log_dump_bus.h"
#include "tests/support/screen_reading.h"

namespace {

// A row of the screen without its trailing blanks.
std::string shown(int row)
{
    std::string text = ConsoleRowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
}

// Drives at 2 (class 12) and 4 (class 13), both taking special mode at once;
// the files go to the scratch folder.
struct FormBus : LogDumpBus {
    EmulatedDevice* garnet = nullptr;
    EmulatedDevice* onyx = nullptr;

    FormBus()
    {
        attach(2, emulatedGarnetScsi, &garnet);
        attach(4, emulatedOnyxFcal, &onyx);
        put("DumpLDir", scratch.path());
        put("DumpCSVDir", scratch.path());
    }
    void put(const char* key, const std::string& text)
    {
        optionput(store, key, static_cast<uint16_t>(text.size() + 1), text.c_str());
    }
    void put16(const char* key, int16_t value) { optionput(store, key, sizeof value, &value); }
    std::string text(const char* key) const
    {
        char value[200] = {};
        int32_t size = optionget(store, key, sizeof value, value);
        return size < 0 ? "<none>" : std::string(value, static_cast<size_t>(size));
    }
    int16_t number(const char* key) const
    {
        int16_t value = -1;
        optionget(store, key, sizeof value, &value);
        return value;
    }
    uint16_t run(const char* keys)
    {
        scan();
        keysscript(console, keys);
        return LogDumpRun(table, &handle, store);
    }
    size_t driveLogReads(EmulatedDevice* device) const
    {
        std::vector<uint8_t> opcodes = device->recorder().opcodes();
        return static_cast<size_t>(std::count(opcodes.begin(), opcodes.end(), 0xE0));
    }
    bool whole(const std::string& report) const
    {
        return scratch.read(report).ends_with("\r\n\r\nEnd of LogDump\r\n");
    }
};

struct LogDumpFormTest : ::testing::Test, FormBus {};

TEST_F(LogDumpFormTest, RowsOfferWhatEachTargetAllowsAndF3KeepsThem)
{
    attach(6, emulatedBerylScsi);   // dumped through log pages: a report alone
    put("DumpLDir", "reports");
    put("DumpCSVDir", "tables");
    put16("DumpIncOXBKTL4", 0);
    EXPECT_EQ(run("<F3>"), rcLeft);

    EXPECT_EQ(shown(5), "           0     NO      Cannot dump logs on this target.");
    EXPECT_EQ(shown(7), "           2     YES   logdmp2.out      YES                logcsv2.out");
    EXPECT_EQ(shown(9), "           4     YES   logdmp4.out      NO                 logcsv4.out");
    EXPECT_EQ(shown(11), "           6     YES   logdmp6.out     (Cannot dump CSV file)");
    // The directory shows what was kept for the comma-separated files, and both keep it.
    EXPECT_EQ(cells(22, 45, 7), "tables ");
    EXPECT_EQ(text("DumpLDir"), std::string("tables\0", 7));
    EXPECT_EQ(text("DumpCSVDir"), std::string("tables\0", 7));
    EXPECT_EQ(number("DumpLogsYN2"), 1);
    EXPECT_EQ(number("DumpIncOXBKTL4"), 0);
    EXPECT_EQ(text("DumpLFilename2"), std::string("logdmp2.out\0", 12));
    EXPECT_EQ(text("DumpCSVFilename4"), std::string("logcsv4.out\0", 12));
    EXPECT_EQ(text("DumpLFilename6"), std::string("logdmp6.out\0", 12));
    for (const char* key : {"DumpLogsYN0", "DumpLFilename0", "DumpCSVFilename6"})
        EXPECT_EQ(text(key), "<none>") << key;
}

TEST_F(LogDumpFormTest, F2DumpsEveryChosenTargetAndLeavesWithSuccess)
{
    // Classes 16, 15 and 14.
    attach(3, emulatedJasperFcal);
    attach(5, emulatedTopazSsa);
    attach(6, emulatedBerylScsi);
    // One box for each reserved-area drive: the drive-log read before special mode.
    EXPECT_EQ(run("<F2>\r\r"), rcOk);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_TRUE(whole("logdmp2.out"));
    EXPECT_TRUE(whole("logdmp4.out"));
    EXPECT_TRUE(scratch.read("logcsv4.out").starts_with("'0000' "));
    // The drives of the log-page classes get the LES report alone.
    for (const char* id : {"3", "5", "6"}) {
        SCOPED_TRACE(id);
        std::string report = scratch.read(std::string("logdmp") + id + ".out");
        EXPECT_TRUE(report.starts_with("Zephalin LES LogDump Version ZEPHALIN Version 11.0E Beta\r\n"));
        EXPECT_TRUE(report.ends_with("\n=== Log end ===\n"));
        EXPECT_FALSE(std::filesystem::exists(scratch.file(std::string("logcsv") + id + ".out")));
    }
    // The form as the last target's dump left it: the legend without "Dump Logs" and "F3".
    EXPECT_EQ(cells(21, 28, 24), "Dumping logs on Target 6");
    EXPECT_EQ(shown(24), "        F2               Exit  F4 Use S/N filenames");
    EXPECT_EQ(text("DumpLFilename4"), std::string("logdmp4.out\0", 12));
}

TEST(LogDumpForm, AnExistingFileIsReplacedOnlyAfterAPlainR)
{
    struct Case {
        const char* answer;
        bool replaced;
    };
    const Case cases[] = {{"R", true}, {"r", true}, {"<Ins>", false}, {"x", false}, {"\r", false}};
    for (const Case& c : cases) {
        FormBus test;
        SCOPED_TRACE(c.answer);
        test.put16("DumpLogsYN4", 0);
        test.put("DumpCSVFilename2", "Old.CSV");
        test.scratch.write("Old.CSV", "kept");
        // The row's own default name is replaced without a question, whatever its case.
        test.put("DumpLFilename2", "LOGDMP2.out");
        test.scratch.write("LOGDMP2.out", "kept");
        std::string keys = std::string("<F2>") + c.answer + (c.replaced ? "\r" : "Z<F3>");
        uint16_t result = test.run(keys.c_str());

        EXPECT_TRUE(test.boxShown("Log Dump " + test.scratch.file("Old.CSV") + " exists -"));
        EXPECT_TRUE(wasShown(test.console.shown, 18, "use logcsv2.out, a new filename, or"));
        EXPECT_TRUE(wasShown(test.console.shown, 19, "press R now to replace the existing file."));
        EXPECT_EQ(test.console.keysLeft(), 0u);
        EXPECT_EQ(result, c.replaced ? rcOk : rcLeft);
        EXPECT_EQ(test.scratch.read("Old.CSV") == "kept", !c.replaced);
        EXPECT_EQ(test.scratch.read("LOGDMP2.out") == "kept", !c.replaced);
        EXPECT_EQ(test.driveLogReads(test.garnet) > 0, c.replaced);
        if (!c.replaced) {
            // The focus went to the file's field: the next key typed is in it.
            EXPECT_EQ(test.text("DumpCSVFilename2"), std::string("Zld.CSV\0", 8));
        }
    }
}

TEST_F(LogDumpFormTest, TwoRowsNamingOneFileAreRefused)
{
    put("DumpLFilename2", "same.out");
    put("DumpCSVFilename4", "./same.out");
    EXPECT_EQ(run("<F2>\rQ<F3>"), rcLeft);
    EXPECT_TRUE(boxShown("Targets 2 and 4 have the same file name."));
    EXPECT_EQ(driveLogReads(garnet) + driveLogReads(onyx), 0u);
    EXPECT_EQ(text("DumpCSVFilename4"), std::string("Q/same.out\0", 11));
}

TEST_F(LogDumpFormTest, F2WithNoTargetChosenSaysSoAndIsNoSuccess)
{
    put16("DumpLogsYN2", 0);
    put16("DumpLogsYN4", 0);
    EXPECT_EQ(run("<F2>\r"), rcLeft);
    EXPECT_TRUE(boxShown("No target is chosen for Log Dump."));
}

TEST_F(LogDumpFormTest, F4NamesTheFilesAfterTheSerialNumbers)
{
    attach(6, emulatedQuartzScsi);   // plant 0980
    // The class 13 drive's serial number holds what no file name may.
    FamilyDrive* hostile = attach(8, emulatedOnyxFcal);
    std::vector<uint8_t> page(40, 0);
    page[1] = 0x80;
    page[3] = 36;
    const uint8_t serial[10] = {'A', '/', 'B', 0, ' ', '*', 'C', 'D', '-', 0x7F};
    std::copy(serial, serial + 10, page.begin() + 10);
    hostile->setInquiryPage(0x80, page);
    put16("DumpLogsYN4", 0);
    Settings().targetCount = 16;
    EXPECT_EQ(run("<F4><F3>"), rcLeft);

    EXPECT_EQ(text("DumpLFilename2"), std::string("GS120007.44L\0", 13));
    EXPECT_EQ(text("DumpCSVFilename2"), std::string("GS120007.44C\0", 13));
    EXPECT_EQ(text("DumpLFilename6"), std::string("LR900004.H17\0", 13));
    EXPECT_EQ(text("DumpCSVFilename6"), std::string("CR900004.H17\0", 13));
    EXPECT_EQ(text("DumpLFilename8"), std::string("A_B___CD.-_L\0", 13));
    EXPECT_EQ(text("DumpLFilename4"), std::string("logdmp4.out\0", 12));   // not chosen
    EXPECT_EQ(driveLogReads(garnet), 0u);
}

TEST_F(LogDumpFormTest, ADriveOfTheLogPageClassesIsNamedFromItsStandardInquiry)
{
    attach(6, emulatedBerylScsi);
    scan();
    ScsiStatus status;
    DumpDrive drive{status, &handle, table[6]};
    std::string name;
    EXPECT_EQ(LogDumpSerialName(drive, name), rcOk);
    EXPECT_EQ(name, "BS140966.log");
}

TEST(LogDumpForm, ADriveThatDropsOutFailsTheRunTheOthersAreDumpedWholeAndNothingIsSaved)
{
    // Target 2 goes away at its fifth drive-log read.
    const uint32_t nth = CommandNumberOf(emulatedGarnetScsi, 0xE0, 5, "\r");
    FormBus bus;
    FaultRule drop;
    drop.kind = faultDropOut;
    drop.opcode = 0xE0;
    drop.nth = nth;
    drop.dropMilliseconds = 3600000;
    bus.garnet->faults().add(drop);
    bus.put("DumpLFilename4", "four.out");
    std::vector<std::string> kept;
    bus.console.beforeKey = [&] { kept.push_back(bus.text("DumpLFilename4")); };
    // Target 2: the drive-log read before special mode, the read that fails,
    // leaving special mode that fails; target 4: the read before special mode.
    uint16_t result = bus.run("<F2>\r\r\r\r<F3>");

    EXPECT_EQ(result, rcLeft);
    EXPECT_EQ(bus.console.keysLeft(), 0u);
    EXPECT_TRUE(bus.boxShown("SCSI BUS/Controller Error during Read Diagnostic."));
    EXPECT_FALSE(bus.whole("logdmp2.out"));
    EXPECT_TRUE(bus.whole("four.out"));
    EXPECT_TRUE(bus.scratch.read("logcsv4.out").ends_with("\r\n"));
    // Back on the form the operator's F3 is the first to keep the options.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), std::string("four.out\0", 9));
}

TEST_F(LogDumpFormTest, FocusPassesOverRowsThatAreNotDumpedAndEnterFillsAnEmptyName)
{
    put16("DumpLogsYN4", 0);
    // Rows 0 and 1 (nothing there) -> row 2's choice -> its fields; Ctrl+U
    // empties the report name, Enter puts its default back.
    run("<Tab><Tab><Tab><CtrlBS>\r"
        // include choice, CSV name, row 3, row 4 (NO) -> row 5 ... row 15 -> the directory
        "<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab>W"
        // Shift+Tab: row 15 ... row 5, row 4's choice (NO), row 3, then row 2's CSV name
        "<ShiftTab><ShiftTab><ShiftTab><ShiftTab><ShiftTab><ShiftTab><ShiftTab><ShiftTab><ShiftTab><ShiftTab><ShiftTab>"
        "<ShiftTab><ShiftTab><ShiftTab>V<F3>");
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(text("DumpLFilename2"), std::string("logdmp2.out\0", 12));
    EXPECT_EQ(text("DumpLDir").substr(0, 1), "W");
    EXPECT_EQ(text("DumpCSVFilename2"), std::string("Vogcsv2.out\0", 12));
}

} // namespace
