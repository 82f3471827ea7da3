#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "logdump/dump_sections.h"
#include "logdump/log_layout.h"
#include "platform/byte_order.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "scsi/drive_models.h"
#include "tests/logdump/memory_area.h"
#include "tests/logdump/string_writer.h"

namespace {

// Directory block 2 of a drive, its state blocks and the two files.
struct CountersRun {
    explicit CountersRun(int16_t driveClass, uint32_t loadId = 0)
    {
        entry.driveClass = driveClass;
        entry.loadId = loadId;
        LogLayoutFill(entry);
        area = std::make_unique<MemoryArea>(entry.layout.blockSize);
        WriteLe16(&buffers.directory[0][entry.layout.reassignStatePointerOffset], 3);
        WriteLe16(&buffers.directory[0][entry.layout.formatStatePointerOffset], 4);
        states(0xFF, 0xFF);
    }
    void states(uint8_t reassign, uint8_t format)
    {
        area->block(entry.layout.baseAddress + 3)[2] = reassign;
        area->block(entry.layout.baseAddress + 4)[2] = format;
    }
    void put16(size_t at, uint16_t value) { WriteLe16(&buffers.directory[2][at], value); }
    void put32(size_t at, uint32_t value) { WriteLe32(&buffers.directory[2][at], value); }
    void put48(size_t at, uint32_t low, uint16_t high)
    {
        put32(at, low);
        put16(at + 4, high);
    }
    // The counters every class has, at their common offsets.
    void common()
    {
        put48(2, 72000 * 5 + 1200 * 2 + 20 * 3 + 1, 0);
        put16(8, 412);
        put32(10, 9876543);
        put48(14, 0x9A000000, 0);
        put32(20, 4567890);
        put48(24, 1000000, 2);
        put48(30, 0, 1);
        const auto& offsets = entry.layout.counterOffsets;
        for (size_t i = 0; i < offsets.size(); ++i)
            if (offsets[i] != 0)
                put32(offsets[i], static_cast<uint32_t>(i + 1));
    }
    void mediaErrors(size_t at)
    {
        for (uint32_t head = 0; head < entry.layout.headCount; ++head)
            put32(at + 4 * head, head * 3);
    }
    uint16_t run()
    {
        LogWalk walk{entry.layout, buffers, *area};
        DumpFiles files{report, &csv};
        return DumpCounters(entry, walk, files, ModeValues{512, 2097152});
    }

    TargetEntry entry;
    LogDumpBuffers buffers;
    std::unique_ptr<MemoryArea> area;
    StringWriter report;
    StringWriter csv;
};

const std::string kCommonLines = "\n                Total POH = 5:02:03.05"
                                 "\n        Motor Start Count = 412"
                                 "\n               Seek Count = +4.294967E+009"
                                 "\n          Read Byte Count = +2.583691E+009"
                                 "\n            Read Commands = 9876543"
                                 "\n         Write Byte Count = +8.590935E+009"
                                 "\n           Write Commands = 4567890";
const std::string kMediaErrorsHead = "\n\n\nMedia Errors (by head)\n----------------------";

std::string Heads(int first, int last)
{
    std::string text = "\nHead: ";
    for (int head = first; head <= last; ++head)
        text += (head < 10 ? " -- " : " --") + std::to_string(head) + "-- ";
    return text;
}

const std::string kMediaErrors20 =
    kMediaErrorsHead + Heads(0, 7) +
    "\n            0       3       6       9      12      15      18      21 \n" + Heads(8, 15) +
    "\n           24      27      30      33      36      39      42      45 \n" + Heads(16, 19) +
    "\n           48      51      54      57 \n\n";

TEST(CountersSection, ClassTwelveWithGmrCountsShowsEveryCounter)
{
    CountersRun run(12, kGmrCountersLoadId);
    run.common();
    run.put16(36, 11);
    run.put16(38, 22);
    run.put16(40, 33);
    run.put16(42, 44);
    run.mediaErrors(44);
    run.put32(250, 55);
    run.put32(620, 66);
    run.put32(596, 77);
    run.put48(600, 72000, 0);
    run.buffers.directory[2][612] = 58;
    run.put32(624, 88);
    for (int head = 0; head < 20; ++head) {
        run.put16(516 + 2 * head, static_cast<uint16_t>(head - 5));
        run.put16(556 + 2 * head, static_cast<uint16_t>(-100 * head));
    }
    run.states(0xFC, 0xFF);
    EXPECT_EQ(run.run(), rcOk);
    EXPECT_EQ(run.report.text(),
              kCommonLines + "\n   Thermal Asperity Count = 33"
                             "\n           Reassign Count = 44"
                             "\n    Agressive Read Misses = 77"
                             "\n           Eez_Latch Count = 88"
                             "\n             Write Errors = 2"
                             "\n              Read Errors = 3"
                             "\n            Verify Errors = 4"
                             "\n     Non Data Error Count = 5"
                             "\n      Write Inhibit Count = 1"
                             "\n        Servo Recal Count = 66"
                             "\n        Servo Error Count = 55"
                             "\n  Time over temp limit #1 = 1:00:00.00"
                             "\n  Time over temp limit #2 = 0:00:00.00"
                             "\n     Maximum temp reached = 58"
                             "\n"
                             "\nLevel 1 Torque Amplification Count = 11"
                             "\nLevel 2 Torque Amplification Count = 22" +
                  kMediaErrors20 + "\n\n\nGMR reset & Dummy Write counters (by head)\n----------------------" +
                  Heads(0, 7) + "\nGMRrst     -5      -4      -3      -2      -1       0       1       2 " +
                  "\nGMR dw      0    -100    -200    -300    -400    -500    -600    -700 \n" + Heads(8, 15) +
                  "\nGMRrst      3       4       5       6       7       8       9      10 " +
                  "\nGMR dw   -800    -900   -1000   -1100   -1200   -1300   -1400   -1500 \n" + Heads(16, 19) +
                  "\nGMRrst     11      12      13      14 \nGMR dw  -1600   -1700   -1800   -1900 \n\n\n");
    EXPECT_EQ(run.csv.text(), "'0200' '512' '2097152' '5:02:03.05' '412' '+4.294967E+009' '+2.583691E+009' '9876543'"
                              " '+8.590935E+009' '4567890' '33' '44' '2' '3' '4' '5' '1' '0' '11' '22' '77' \n"
                              "'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' '48'"
                              " '51' '54' '57' \n");
}

TEST(CountersSection, ClassNineHasTorqueCountsAndExtraIndexButNoServoOrTemperature)
{
    CountersRun run(9);
    run.common();
    run.put16(36, 11);
    run.put16(38, 22);
    run.put16(40, 33);
    run.put16(42, 44);
    run.mediaErrors(44);
    run.states(0xFC, 0xFE);
    EXPECT_EQ(run.run(), rcOk);
    EXPECT_EQ(run.report.text(),
              kCommonLines + "\n   Thermal Asperity Count = 33"
                             "\n           Reassign Count = 44"
                             "\n             Write Errors = 2"
                             "\n              Read Errors = 3"
                             "\n            Verify Errors = 4"
                             "\n     Non Data Error Count = 5"
                             "\n      Write Inhibit Count = 1"
                             "\n         Extra Indx Count = 6"
                             "\n"
                             "\nLevel 1 Torque Amplification Count = 11"
                             "\nLevel 2 Torque Amplification Count = 22" +
                  kMediaErrorsHead + Heads(0, 7) +
                  "\n            0       3       6       9      12      15      18      21 \n" + Heads(8, 15) +
                  "\n           24      27      30      33      36      39      42      45 \n\n"
                  "The file is REASSIGN DEGRADED\n\nThe file is Format DEGRADED\n\n");
    EXPECT_EQ(run.csv.text(), "'0200' '512' '2097152' '5:02:03.05' '412' '+4.294967E+009' '+2.583691E+009' '9876543'"
                              " '+8.590935E+009' '4567890' '44' '2' '3' '4' '5' '1' '6' '11' '22' '0' \n"
                              "'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' \n");
}

TEST(CountersSection, ClassThirteenHasNoTorqueCounts)
{
    CountersRun run(13);
    run.common();
    run.put16(36, 33);
    run.put16(38, 44);
    run.mediaErrors(40);
    run.put32(243, 55);
    run.put32(606, 66);
    run.put32(584, 77);
    run.buffers.directory[2][600] = 58;
    EXPECT_EQ(run.run(), rcOk);
    EXPECT_EQ(run.report.text(),
              kCommonLines + "\n   Thermal Asperity Count = 33"
                             "\n           Reassign Count = 44"
                             "\n    Agressive Read Misses = 77"
                             "\n             Write Errors = 2"
                             "\n              Read Errors = 3"
                             "\n            Verify Errors = 4"
                             "\n     Non Data Error Count = 5"
                             "\n      Write Inhibit Count = 1"
                             "\n        Servo Recal Count = 66"
                             "\n        Servo Error Count = 55"
                             "\n  Time over temp limit #1 = 0:00:00.00"
                             "\n  Time over temp limit #2 = 0:00:00.00"
                             "\n     Maximum temp reached = 58" +
                  kMediaErrors20);
    EXPECT_EQ(run.csv.text(), "'0200' '512' '2097152' '5:02:03.05' '412' '+4.294967E+009' '+2.583691E+009' '9876543'"
                              " '+8.590935E+009' '4567890' '33' '44' '2' '3' '4' '5' '1' '0' '0' '0' '77' \n"
                              "'0300' '0' '3' '6' '9' '12' '15' '18' '21' '24' '27' '30' '33' '36' '39' '42' '45' '48'"
                              " '51' '54' '57' \n");
}

TEST(CountersSection, AFailedStateBlockReadLeavesWholeRecords)
{
    HeadlessConsole console;
    HeadlessConsoleScope scope(console);
    CountersRun run(11);
    run.area->failingBlock = run.entry.layout.baseAddress + 4;
    EXPECT_EQ(run.run(), rcCommandError);
    EXPECT_EQ(run.csv.text().substr(0, 23), "'0200' '512' '2097152' ");
    EXPECT_EQ(run.csv.text().substr(run.csv.text().size() - 1), "\n");
    EXPECT_NE(run.csv.text().find(" \n'0300' '0' "), std::string::npos);
    EXPECT_EQ(run.report.text().find("DEGRADED"), std::string::npos);

    CountersRun refused(12);
    refused.area->failingBlock = refused.entry.layout.baseAddress + 3;
    refused.csv.failFrom = 0;
    console.type("x");
    EXPECT_EQ(refused.run(), rcFileError);
    EXPECT_EQ(refused.area->reads.size(), 0u);
}

} // namespace
