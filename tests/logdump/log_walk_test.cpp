#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logdump/log_layout.h"
#include "logdump/log_process.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "tests/logdump/memory_area.h"
#include "tests/logdump/recording_printer.h"

namespace {

// Where a class keeps its directory, from the layout rules.
struct Geometry {
    int16_t driveClass;
    uint16_t blockSize;
    uint32_t base;
    uint32_t directory;
    uint16_t directory1Pointer;   // offsets in directory block 0
    uint16_t directory2Pointer;
};

constexpr Geometry kClass9{9, 746, 0xFD000000, 0xFCFF0000, 0x06, 0x0C};
constexpr Geometry kClass10{10, 746, 0xC0000000, 0xC2000001, 0x28, 0x2E};
constexpr Geometry kClass11{11, 728, 0xC0000000, 0xC2000001, 0x12, 0x18};
constexpr Geometry kClass13{13, 708, 0xC0000000, 0xC2000001, 0x1A, 0x20};

struct Place {
    uint16_t offset;
    uint16_t block;   // directory block 0, 1 or 2
};

struct LogPlaces {
    uint16_t logIndex;
    Place start, write, fill, end;
    uint16_t entryLength;
};

constexpr LogPlaces kMedia13{1, {0x94, 2}, {0x7C, 2}, {0xC4, 2}, {0xAC, 2}, 26};
constexpr LogPlaces kMedia10{1, {0x98, 2}, {0x80, 2}, {0xC8, 2}, {0xB0, 2}, 26};
constexpr LogPlaces kServo13{9, {0xAA, 2}, {0x92, 2}, {0xDA, 2}, {0xC2, 2}, 1034};
constexpr LogPlaces kDefects11{8, {0x2E, 0}, {0x08, 1}, {0x0A, 1}, {0x30, 0}, 9};   // end counts from start
constexpr LogPlaces kRewrite9{5, {0x0E, 0}, {}, {0xD0, 2}, {}, 6};                 // indexed: fill is a slot byte

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Crlf(std::string text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct WalkRun {
    uint16_t result = 0;
    std::string report;
    std::vector<Delivered> delivered;
    std::vector<int16_t> memories;
    int damaged = 0;
    std::vector<std::string> status;
};

class Drive {
public:
    explicit Drive(const Geometry& geometry) : area(geometry.blockSize), geometry_(geometry)
    {
        entry.driveClass = geometry.driveClass;
        LogLayoutFill(entry);
        directories_ = {geometry.directory, geometry.base + 0x10, geometry.base + 0x11};
        for (uint32_t block : directories_)
            area.clearBlock(block);
        area.setWord(geometry.directory, geometry.directory1Pointer, 0x10);
        area.setWord(geometry.directory, geometry.directory2Pointer, 0x11);
    }

    void pointer(Place place, uint16_t value) { area.setWord(directories_[place.block], place.offset, value); }
    uint32_t block(uint16_t pointer) const { return geometry_.base + pointer; }

    // A ring over blocks base + first to base + last.
    RingWriter ring(const LogPlaces& log, uint16_t first, uint16_t last)
    {
        pointer(log.start, first);
        pointer(log.end, last);
        pointer(log.write, first);
        pointer(log.fill, 0);
        return RingWriter(area, block(first), block(last), geometry_.blockSize, log.entryLength);
    }
    void pointTo(const LogPlaces& log, const RingWriter& ring)
    {
        pointer(log.write, static_cast<uint16_t>(ring.writeBlock() - geometry_.base));
        pointer(log.fill, ring.fill());
    }

    WalkRun process(uint16_t logIndex)
    {
        LogDumpBuffers buffers;
        LogWalk walk{entry.layout, buffers, area};
        WalkRun run;
        run.result = LogReadDirectory(walk);
        EXPECT_EQ(run.result, rcOk);
        LogProcessors processors;
        LogProcessorsInstall(processors, entry.driveClass, printers);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path = ::testing::TempDir() + "logwalk_" + test->name() + ".out";
        RecordingStatus status;
        {
            DumpFile report;
            EXPECT_EQ(report.create(path), rcOk);
            LogOutput output{report, nullptr, status};
            area.reads.clear();
            run.result = LogProcess(walk, processors[logIndex], output);
            EXPECT_EQ(report.close(), rcOk);
        }
        run.report = FileBytes(path);
        auto* printer = static_cast<RecordingPrinter*>(processors[logIndex].printer);
        run.delivered = printer->delivered;
        run.memories = printer->memories;
        run.damaged = printer->damaged;
        run.status = status.lines;
        return run;
    }

    TargetEntry entry;
    MemoryArea area;
    RecordingPrinters printers;

private:
    Geometry geometry_;
    std::array<uint32_t, 3> directories_{};
};

std::string ExpectedReport(const char* name, uint32_t total, const std::vector<Delivered>& entries)
{
    std::string text = DosFormat("[%s]\n     %u entries in log, %u printed.\n\n", name, total, total);
    for (const Delivered& d : entries)
        text += DosFormat("%u:%u\n", d.number, d.sequence);
    return Crlf(text);
}

// 40 blocks of 708 bytes hold 1089 entries of 26 bytes (6 bytes left over).
constexpr uint32_t kRingCapacity13 = 40 * 708 / 26;

TEST(LogWalk, RingStatesHandOutEveryEntryNewestFirst)
{
    struct Case {
        const char* name;
        uint32_t written;
        uint32_t expectedTotal;
        uint32_t newest;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0},
        {"not wrapped", 5, 5, 5},
        {"entry ends on a block boundary", 708 / 2, 354, 354},   // 354 x 26 = 13 blocks
        {"just wrapped: write block = start, fill 0", kRingCapacity13, kRingCapacity13, kRingCapacity13},
        {"wrapped", kRingCapacity13 + 100, kRingCapacity13, kRingCapacity13 + 100},
        {"wrapped twice", 2 * kRingCapacity13 + 3, kRingCapacity13, 2 * kRingCapacity13 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive drive(kClass13);
        RingWriter ring = drive.ring(kMedia13, 0x100, 0x100 + 39);
        ring.append(c.written);
        drive.pointTo(kMedia13, ring);
        WalkRun run = drive.process(kMedia13.logIndex);
        EXPECT_EQ(run.result, rcOk);
        std::vector<Delivered> expected = NewestFirst(c.newest, c.expectedTotal);
        EXPECT_EQ(run.delivered, expected);
        EXPECT_EQ(run.damaged, 0);
        EXPECT_EQ(run.report, ExpectedReport("Media Error Log", c.expectedTotal, expected));
        for (auto [first, last] : drive.area.reads) {
            EXPECT_GE(first, drive.block(0x100));
            EXPECT_LE(last, drive.block(0x100 + 39));
        }
    }
}

TEST(LogWalk, JustWrappedRingStartsFromTheLastWholeEntryOfTheRing)
{
    Drive drive(kClass13);
    RingWriter ring = drive.ring(kMedia13, 0x100, 0x100 + 39);
    ring.append(kRingCapacity13);
    ASSERT_EQ(ring.writeBlock(), drive.block(0x100));
    ASSERT_EQ(ring.fill(), 0);
    drive.pointTo(kMedia13, ring);
    WalkRun run = drive.process(kMedia13.logIndex);
    ASSERT_FALSE(run.delivered.empty());
    EXPECT_EQ(run.delivered.front(), (Delivered{kRingCapacity13, kRingCapacity13}));
    EXPECT_EQ(run.delivered.back(), (Delivered{1, 1}));
}

TEST(LogWalk, RingLongerThanTheBufferIsReadInOverlappingChunks)
{
    // 100 blocks of 746 bytes; 2000 entries of 26 bytes reach into block 69,
    // so the walk needs two chunks of at most 53 blocks, and entries that
    // straddle blocks and chunks arrive whole.
    Drive drive(kClass10);
    RingWriter ring = drive.ring(kMedia10, 0x200, 0x200 + 99);
    ring.append(2000);
    drive.pointTo(kMedia10, ring);
    WalkRun run = drive.process(kMedia10.logIndex);
    EXPECT_EQ(run.delivered, NewestFirst(2000, 2000));
    EXPECT_EQ(run.damaged, 0);
    const std::vector<std::pair<uint32_t, uint32_t>> expectedReads = {
        {drive.block(0x200 + 69), drive.block(0x200 + 69)},   // wrap check: the next slot
        {drive.block(0x200 + 17), drive.block(0x200 + 69)},   // 53 blocks ending at the newest entry
        {drive.block(0x200), drive.block(0x200 + 17)},        // the rest, block 17 again
    };
    EXPECT_EQ(drive.area.reads, expectedReads);
}

TEST(LogWalk, WrappedRingOfEntriesLongerThanABlock)
{
    // Servo entries of 1034 bytes over 30 blocks of 708: 20 entries fit, 500
    // bytes are left over at the ring's end.
    Drive drive(kClass13);
    RingWriter ring = drive.ring(kServo13, 0x300, 0x300 + 29);
    ring.append(27);
    drive.pointTo(kServo13, ring);
    WalkRun run = drive.process(kServo13.logIndex);
    EXPECT_EQ(run.delivered, NewestFirst(27, 20));
    EXPECT_EQ(run.damaged, 0);
}

TEST(LogWalk, CountsRingsOfMoreThan65535Entries)
{
    // 3000 blocks of 708 bytes hold 81692 entries of 26 bytes.
    Drive drive(kClass13);
    RingWriter ring = drive.ring(kMedia13, 0x1000, 0x1000 + 2999);
    ring.append(81692 + 10);
    drive.pointTo(kMedia13, ring);
    WalkRun run = drive.process(kMedia13.logIndex);
    ASSERT_EQ(run.delivered.size(), 81692u);
    EXPECT_EQ(run.delivered.front(), (Delivered{81692, 81702}));
    EXPECT_EQ(run.delivered.back(), (Delivered{1, 11}));
    EXPECT_EQ(run.report.substr(0, 62), Crlf("[Media Error Log]\n     81692 entries in log, 81692 printed.\n"));
}

TEST(LogWalk, IndexedLogTakesItsEntriesFromTheSlotIndex)
{
    struct Case {
        uint8_t slot;
        std::vector<Delivered> expected;
    };
    const Case cases[] = {
        {0xFF, {}},
        {0, {{1, 1}}},
        {3, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.slot});
        Drive drive(kClass9);
        drive.pointer(kRewrite9.start, 0x40);
        // Entries from offset 2 of the one block, slot 0 first.
        for (uint32_t n = 1; n <= 4; ++n)
            drive.area.writeBytes(drive.block(0x40), 2 + (n - 1) * 6, RingWriter::EntryBytes(n, 6));
        drive.area.block(drive.block(0x11))[kRewrite9.fill.offset] = c.slot;
        WalkRun run = drive.process(kRewrite9.logIndex);
        EXPECT_EQ(run.delivered, c.expected);
        EXPECT_EQ(run.report, ExpectedReport("Rewrite Log", c.expected.size(), c.expected));
    }
}

TEST(LogWalk, GrownDefectListEndCountsFromItsStart)
{
    // The start block is far above the base; the end word (9) counts from it.
    Drive drive(kClass11);
    RingWriter ring = drive.ring(kDefects11, 0x500, 0x500 + 9);
    drive.pointer(kDefects11.end, 9);
    ring.append(300);   // 2700 bytes: into block 3
    drive.pointTo(kDefects11, ring);
    WalkRun run = drive.process(kDefects11.logIndex);
    EXPECT_EQ(run.delivered, NewestFirst(300, 300));
    EXPECT_EQ(run.report, ExpectedReport("Grown Defect List", 300, NewestFirst(300, 300)));
}

TEST(LogWalk, FormatMemoryStartsAtMinusOneAndIsKeptAcrossTheLog)
{
    Drive drive(kClass13);
    RingWriter ring = drive.ring(kMedia13, 0x100, 0x100 + 39);
    ring.append(3);
    drive.pointTo(kMedia13, ring);
    WalkRun run = drive.process(kMedia13.logIndex);
    EXPECT_EQ(run.memories, (std::vector<int16_t>{-1, 7, 7}));
}

TEST(LogWalk, StatusLinesShowTheLogAndEachEntryNumber)
{
    Drive drive(kClass13);
    RingWriter ring = drive.ring(kMedia13, 0x100, 0x100 + 39);
    ring.append(2);
    drive.pointTo(kMedia13, ring);
    WalkRun run = drive.process(kMedia13.logIndex);
    const std::vector<std::string> expected = {"10000=Processing: Media Error Log", "10001=Entry:", "10002=",
                                               "10002=2", "10002=1", "10001 off", "10002 off"};
    EXPECT_EQ(run.status, expected);
}

TEST(LogWalk, InconsistentPointersAreReportedAndTheLogSkipped)
{
    struct Case {
        const char* name;
        uint16_t start, end, write, fill;
        const char* line;
    };
    const Case cases[] = {
        {"fill past the block", 0x100, 0x127, 0x105, 709,
         "start C0000100, end C0000127, write block C0000105, fill 709"},
        {"write block below start", 0x100, 0x127, 0x0FF, 0,
         "start C0000100, end C0000127, write block C00000FF, fill 0"},
        {"write block past end", 0x100, 0x127, 0x128, 0,
         "start C0000100, end C0000127, write block C0000128, fill 0"},
        {"end below start", 0x100, 0x0FF, 0x100, 0, "start C0000100, end C00000FF, write block C0000100, fill 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive drive(kClass13);
        drive.pointer(kMedia13.start, c.start);
        drive.pointer(kMedia13.end, c.end);
        drive.pointer(kMedia13.write, c.write);
        drive.pointer(kMedia13.fill, c.fill);
        WalkRun run = drive.process(kMedia13.logIndex);
        EXPECT_EQ(run.result, rcOk);
        EXPECT_TRUE(run.delivered.empty());
        EXPECT_EQ(run.report, Crlf(std::string("[Media Error Log]\n     Log pointers do not fit together (") +
                                   c.line + "); log not dumped.\n\n"));
        EXPECT_TRUE(drive.area.reads.empty());
    }
}

TEST(LogWalk, IndexedSlotBeyondTheBlockIsReportedAndSkipped)
{
    Drive drive(kClass9);
    drive.pointer(kRewrite9.start, 0x40);
    drive.area.block(drive.block(0x11))[kRewrite9.fill.offset] = 124;   // 6 x 125 + 2 > 746
    WalkRun run = drive.process(kRewrite9.logIndex);
    EXPECT_EQ(run.result, rcOk);
    EXPECT_TRUE(run.delivered.empty());
    EXPECT_NE(run.report.find("Log pointers do not fit together"), std::string::npos);
}

TEST(LogWalk, FailedChunkReadEndsTheLogWithItsCode)
{
    Drive drive(kClass10);
    RingWriter ring = drive.ring(kMedia10, 0x200, 0x200 + 99);
    ring.append(2000);
    drive.pointTo(kMedia10, ring);
    drive.area.failingBlock = drive.block(0x200 + 5);   // only in the second chunk
    WalkRun run = drive.process(kMedia10.logIndex);
    EXPECT_EQ(run.result, rcOk);   // the walk ends; the entries before stay printed
    // The first chunk (blocks 17 to 69) holds entries 489 to 2000 whole.
    std::vector<Delivered> expected = NewestFirst(2000, 2000);
    expected.resize(2000 - 488);
    EXPECT_EQ(run.delivered, expected);
    EXPECT_EQ(run.status.back(), "10002 off");
}

TEST(LogWalk, ReadDirectoryFollowsThePointersOfBlockZero)
{
    Drive drive(kClass13);
    LogDumpBuffers buffers;
    LogWalk walk{drive.entry.layout, buffers, drive.area};
    EXPECT_EQ(LogReadDirectory(walk), rcOk);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {0xC2000001, 0xC2000001}, {0xC0000010, 0xC0000010}, {0xC0000011, 0xC0000011}};
    EXPECT_EQ(drive.area.reads, expected);

    DriveLogLayout badOffset = drive.entry.layout;
    badOffset.directory2PointerOffset = 0x10020;
    LogWalk badWalk{badOffset, buffers, drive.area};
    EXPECT_EQ(LogReadDirectory(badWalk), rcFailed);
}

TEST(LogWalk, ProcessorsGetTheNamesAndPrintersOfTheirClass)
{
    struct Case {
        int16_t driveClass;
        std::array<LogPrinterKind, kLogCount> kinds;
    };
    const Case cases[] = {
        {9, {printerNone, printerMediaA, printerHardwareA, printerSpareA, printerLogOnlyA, printerRewrite,
             printerReassignAnalysis, printerReallocate, printerGrownDefect, printerNone}},
        {11, {printerNone, printerMediaB, printerHardwareB, printerSpareB, printerLogOnlyB, printerRewrite,
              printerReassignAnalysis, printerReallocate, printerGrownDefect, printerServo}},
        {12, {printerNone, printerMediaC, printerHardwareB, printerSpareB, printerLogOnlyB, printerRewrite,
              printerReassignAnalysis, printerReallocate, printerGrownDefect, printerServo}},
        {13, {printerEvent, printerMediaD, printerHardwareB, printerSpareB, printerLogOnlyB, printerRewrite,
              printerReassignAnalysis, printerReallocate, printerGrownDefect, printerServo}},
        {14, {}},
    };
    const char* names[] = {"Event Log", "Media Error Log", "Hardware Error Log", "Spare Error Log #1",
                           "Log Only Error Log", "Rewrite Log", "Reassign Analysis Log", "Reallocate Log",
                           "Grown Defect List", "Servo Error Log"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveClass);
        LogProcessors processors;
        RecordingPrinters printers;
        LogProcessorsInstall(processors, c.driveClass, printers);
        for (int i = 0; i < kLogCount; ++i) {
            EXPECT_STREQ(processors[i].name, names[i]);
            EXPECT_EQ(processors[i].kind, c.kinds[i]) << i;
            EXPECT_EQ(processors[i].printer == nullptr, c.kinds[i] == printerNone) << i;
            EXPECT_EQ(processors[i].ring, i <= 4 || i == 9) << i;
        }
    }
}

} // namespace
