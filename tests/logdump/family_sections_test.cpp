#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/family_pages.h"
#include "logdump/dump_printers.h"
#include "logdump/dump_sections.h"
#include "logdump/log_process.h"
#include "logdump/log_read.h"
#include "logdump/special_mode.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "tests/logdump/dump_bus.h"
#include "tests/logdump/recording_printer.h"
#include "tests/logdump/string_writer.h"

namespace {

// Every section of a reserved-area dump, in the dump's order, on a drive of
// each family the emulator ships: the drive in special mode (or running its
// special code), the files in memory.
struct FamilyDump : FamilyBus {
    explicit FamilyDump(FamilyModel model) : FamilyBus(model) { console.type(std::string(16, 'x')); }

    uint16_t run()
    {
        const TargetEntry& entry = table[kDriveId];
        DumpDrive target{status, &handle, entry};
        DumpFiles files{report, &csv};
        uint16_t result = DumpIdentification(target, files, buffers.log, summary);
        ModeValues mode;
        if (result == rcOk)
            result = DumpModeParameters(target, files, buffers.log, mode);
        if (result == rcOk && SpecialModeEnter(target, buffers.log, changes) == specialCodeNeeded) {
            std::vector<uint8_t> code(100, 0x5C);
            result = ScsiWriteBuffer(status, &handle, kDriveId, 4, 0, 0, 100, code);
        }
        DriveLogSource source(status, &handle, entry);
        LogWalk walk{entry.layout, buffers, source};
        if (result == rcOk)
            result = LogReadDirectory(walk);
        if (result == rcOk)
            result = DumpCounters(entry, walk, files, mode);
        LogProcessors processors;
        DumpPrinterSet printers;
        LogProcessorsInstall(processors, entry.driveClass, printers);
        LogOutput output{report, &csv, statusLines};
        for (LogProcessor& processor : processors) {
            if (result == rcOk)
                result = LogProcess(walk, processor, output);
        }
        if (result == rcOk)
            result = HeadHistorySection(entry, walk, report);
        if (result == rcOk && entry.driveClass <= 10)
            result = ServoRamSection(target, report);
        uint16_t left = SpecialModeLeave(target, buffers.log, changes);
        return result == rcOk ? left : result;
    }
    size_t count(const std::string& text) const
    {
        size_t found = 0;
        for (size_t at = report.text().find(text); at != std::string::npos; at = report.text().find(text, at + 1))
            ++found;
        return found;
    }

    LogDumpBuffers buffers;
    DumpSummary summary;
    DumpDriveChanges changes;
    RecordingStatus statusLines;
    StringWriter report;
    StringWriter csv;
};

TEST(FamilySections, EveryFamilyIsDumpedWholeAndLeftAsFound)
{
    struct Case {
        FamilyModel model;
        size_t errorLines;   // one unknown format in each log with a format byte
    };
    const Case cases[] = {
        {emulatedQuartzScsi, 4}, {emulatedQuartzSsa, 4}, {emulatedGarnetFcal, 5},
        {emulatedGarnetScsi, 4}, {emulatedOnyxFcal, 6},
    };
    for (const Case& c : cases) {
        FamilyDump dump(c.model);
        SCOPED_TRACE(dump.table[FamilyBus::kDriveId].familyName);
        EXPECT_EQ(dump.run(), rcOk);
        EXPECT_FALSE(dump.drive->specialMode());
        EXPECT_EQ(dump.count("Error in "), c.errorLines);
        EXPECT_GE(dump.count("Not_Available"), 3u);
        EXPECT_NE(dump.report.text().find("Maximum temp reached") == std::string::npos, c.model >= emulatedGarnetFcal);
        EXPECT_EQ(dump.count("** Fly Height Delta ** Fly Height Delta ** Fly Height Delta **"), 1u);
        EXPECT_EQ(dump.count("history not dumped"), 0u);
        bool servoRam = c.model <= emulatedQuartzSsa;
        EXPECT_EQ(dump.count("Servo RAM Data"), servoRam ? 2u : 0u);
        EXPECT_EQ(dump.csv.text().substr(0, 7), "'0000' ");
        EXPECT_NE(dump.csv.text().find("\n'0200' '512' "), std::string::npos);
    }
}

TEST(FamilySections, ADriveWhoseModeDataHasNoBlockDescriptor)
{
    FamilyDump dump(emulatedGarnetScsi);
    dump.drive->config().modeBlockDescriptor = false;
    EXPECT_EQ(dump.run(), rcOk);
    EXPECT_FALSE(dump.drive->specialMode());
    EXPECT_EQ(dump.count("Pg 00: 80 0A A0 00 10 00 05 00 00 00 00 00 \n"), 1u);
    EXPECT_EQ(dump.count("               Block Size = 0\n   File Capacity (Blocks) = 0\n"), 1u);
    EXPECT_NE(dump.csv.text().find("\n'0200' '0' '0' '17532:00:00.00' "), std::string::npos);
}

TEST(FamilySections, StateBytesOfTheDriveAreJudged)
{
    // Reassign state FCh is sound from class 11 on; a format state other than FFh is not.
    FamilyDump dump(emulatedGarnetFcal);
    ReservedAreaFixture area = FamilyReservedArea(dump.drive->profile());
    (*area.pointedBytes(dump.table[FamilyBus::kDriveId].layout.reassignStatePointerOffset))[2] = 0xFC;
    (*area.pointedBytes(dump.table[FamilyBus::kDriveId].layout.formatStatePointerOffset))[2] = 0x00;
    dump.drive->setReservedArea(area);
    EXPECT_EQ(dump.run(), rcOk);
    EXPECT_EQ(dump.count("The file is REASSIGN DEGRADED"), 0u);
    EXPECT_EQ(dump.count("      57 \n\nThe file is Format DEGRADED\n\n"), 1u);
}

TEST(FamilySections, ServoRamOfTheEarlyFamiliesReadsEveryWord)
{
    // Word a is the bytes a and a + 1, the byte at a being the low byte of a + 9 (class 9).
    FamilyDump quartz(emulatedQuartzScsi);
    ASSERT_EQ(quartz.run(), rcOk);
    const std::string& text = quartz.report.text();
    EXPECT_NE(text.find("\n#0200     #090A  #0A0B  #0B0C  #0C0D  #0D0E  #0E0F  #0F10  #1011  "), std::string::npos);
    EXPECT_NE(text.find("\n#03F8     #0102  #0203  #0304  #0405  #0506  #0607  #0708  #0809  "), std::string::npos);
    // Class 10 refuses the Read Buffer probe with check condition: every word by C4h.
    FamilyDump ssa(emulatedQuartzSsa);
    ASSERT_EQ(ssa.run(), rcOk);
    EXPECT_NE(ssa.report.text().find("\n#03F8     #0203  #0304  #0405  #0506  #0607  #0708  #0809  #090A  "),
              std::string::npos);
}

} // namespace
