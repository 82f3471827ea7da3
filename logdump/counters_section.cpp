#include <array>
#include <string>

#include "logdump/dump_sections.h"
#include "logdump/poh_print.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/drive_models.h"

namespace {

// The counters of directory block 2. The first ones lie at offsets of the
// drive class; the last six at the target entry's counter offsets.
enum Counter : uint8_t {
    powerOnTime,
    motorStarts,
    readCommands,
    readBytes,
    writeCommands,
    writeBytes,
    seeks,
    torqueLevel1,
    torqueLevel2,
    thermalAsperities,
    reassigns,
    servoRecalibrations,
    servoErrors,
    aggressiveReadMisses,
    timeOverLimit1,
    timeOverLimit2,
    maximumTemperature,
    eezLatches,
    kClassCounters,
    writeInhibits = kClassCounters,
    writeErrors,
    readErrors,
    verifyErrors,
    nonDataErrors,
    extraIndexes,
};

enum Width : uint8_t { width8, width16, width32, width48 };

constexpr Width kWidths[] = {
    width48, width16, width32, width48, width32, width48, width48, width16, width16, width16, width16,
    width32, width32, width32, width48, width48, width8,  width32, width32, width32, width32, width32,
    width32, width32,
};

struct ClassCounters {
    int16_t firstClass;
    int16_t lastClass;
    std::array<uint16_t, kClassCounters> offsets;   // 0: the class has no such counter
    uint16_t mediaErrors;                           // 32-bit count of head h at + 4h
};

constexpr ClassCounters kClassTable[] = {
    {9, 9, {2, 8, 10, 14, 20, 24, 30, 36, 38, 40, 42, 0, 0, 0, 0, 0, 0, 0}, 44},
    {10, 10, {2, 8, 10, 14, 20, 24, 30, 36, 38, 40, 42, 116, 120, 0, 0, 0, 0, 0}, 44},
    {11, 11, {2, 8, 10, 14, 20, 24, 30, 36, 38, 40, 42, 660, 250, 572, 576, 582, 588, 0}, 44},
    {12, 12, {2, 8, 10, 14, 20, 24, 30, 36, 38, 40, 42, 620, 250, 596, 600, 606, 612, 624}, 44},
    {13, 13, {2, 8, 10, 14, 20, 24, 30, 0, 0, 36, 38, 606, 243, 584, 588, 594, 600, 0}, 40},
};

// The GMR counts of head h (signed 16 bits), for the family that has them.
constexpr uint16_t kGmrResets = 516;
constexpr uint16_t kGmrDummyWrites = 556;
constexpr int16_t kFirstGmrClass = 12;
constexpr int16_t kFirstThermalRecordClass = 11;
constexpr int kHeadsPerRow = 8;

enum Shown : uint8_t {
    shownAsNumber,   // the line's format takes the value
    shownAsTime,     // hours:mm:ss.hh after the line's text
};

struct CounterLine {
    const char* format;
    Counter counter;
    Shown shown = shownAsNumber;
};

// The report's lines, in order; a line of a counter the drive lacks is left out.
constexpr CounterLine kReportLines[] = {
    {"\n                Total POH = ", powerOnTime, shownAsTime},
    {"\n        Motor Start Count = %u", motorStarts},
    {"\n               Seek Count = %+#8.6lE", seeks},
    {"\n          Read Byte Count = %+#8.6lE", readBytes},
    {"\n            Read Commands = %lu", readCommands},
    {"\n         Write Byte Count = %+#8.6lE", writeBytes},
    {"\n           Write Commands = %lu", writeCommands},
    {"\n   Thermal Asperity Count = %u", thermalAsperities},
    {"\n           Reassign Count = %u", reassigns},
    {"\n    Agressive Read Misses = %lu", aggressiveReadMisses},
    {"\n           Eez_Latch Count = %lu", eezLatches},
    {"\n             Write Errors = %lu", writeErrors},
    {"\n              Read Errors = %lu", readErrors},
    {"\n            Verify Errors = %lu", verifyErrors},
    {"\n     Non Data Error Count = %lu", nonDataErrors},
    {"\n      Write Inhibit Count = %lu", writeInhibits},
    {"\n         Extra Indx Count = %lu", extraIndexes},
    {"\n        Servo Recal Count = %lu", servoRecalibrations},
    {"\n        Servo Error Count = %lu", servoErrors},
    {"\n  Time over temp limit #1 = ", timeOverLimit1, shownAsTime},
    {"\n  Time over temp limit #2 = ", timeOverLimit2, shownAsTime},
    {"\n     Maximum temp reached = %u", maximumTemperature},
    {"\n\nLevel 1 Torque Amplification Count = %u", torqueLevel1},
    {"\nLevel 2 Torque Amplification Count = %u", torqueLevel2},
};

// Fields 3 to 20 of record 0200; a counter the drive lacks is '0'.
constexpr CounterLine kRecordFields[] = {
    {"'", powerOnTime, shownAsTime},
    {"'%u' ", motorStarts},
    {"'%+#8.6lE' ", seeks},
    {"'%+#8.6lE' ", readBytes},
    {"'%lu' ", readCommands},
    {"'%+#8.6lE' ", writeBytes},
    {"'%lu' ", writeCommands},
    {"'%u' ", thermalAsperities},
    {"'%u' ", reassigns},
    {"'%lu' ", writeErrors},
    {"'%lu' ", readErrors},
    {"'%lu' ", verifyErrors},
    {"'%lu' ", nonDataErrors},
    {"'%lu' ", writeInhibits},
    {"'%lu' ", extraIndexes},
    {"'%u' ", torqueLevel1},
    {"'%u' ", torqueLevel2},
    {"'%lu' ", aggressiveReadMisses},
};

constexpr uint8_t kSoundState = 0xFF;
constexpr uint8_t kSoundReassignLater = 0xFC;
constexpr size_t kStateByte = 2;

struct Counters {
    const TargetEntry& entry;
    const ClassCounters& places;
    std::span<const uint8_t> block;   // directory block 2

    uint16_t offset(Counter counter) const
    {
        if (counter < kClassCounters)
            return places.offsets[counter];
        return entry.layout.counterOffsets[counter - kClassCounters];
    }
    bool has(Counter counter) const { return offset(counter) != 0; }
    uint64_t bytesAt(size_t at, int count) const
    {
        uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | (at + i < block.size() ? block[at + i] : 0);
        return value;
    }
    uint64_t value(Counter counter) const
    {
        size_t at = offset(counter);
        switch (kWidths[counter]) {
        case width8: return bytesAt(at, 1);
        case width16: return bytesAt(at, 2);
        case width32: return bytesAt(at, 4);
        default: return bytesAt(at + 4, 2) << 32 | bytesAt(at, 4);
        }
    }
    std::string text(const CounterLine& line) const
    {
        uint64_t count = value(line.counter);
        if (line.shown == shownAsTime)
            return std::string(line.format) + PohWideText(count);
        if (kWidths[line.counter] == width48)
            return DosFormat(line.format, static_cast<double>(count));
        return DosFormat(line.format, static_cast<unsigned long>(count));
    }
    uint32_t mediaErrors(int head) const { return static_cast<uint32_t>(bytesAt(places.mediaErrors + 4u * head, 4)); }
    int16_t signedAt(size_t at) const { return static_cast<int16_t>(bytesAt(at, 2)); }
};

const ClassCounters* PlacesOf(int16_t driveClass)
{
    for (const ClassCounters& row : kClassTable)
        if (driveClass >= row.firstClass && driveClass <= row.lastClass)
            return &row;
    return nullptr;
}

// Heads in groups of eight: each group's head numbers, then its rows.
template <typename Rows>
std::string HeadTable(int heads, const Rows& rows)
{
    std::string text;
    for (int first = 0; first < heads; first += kHeadsPerRow) {
        int last = std::min(heads, first + kHeadsPerRow);
        text += "\nHead: ";
        for (int head = first; head < last; ++head)
            text += DosFormat(" --%2d-- ", head);
        text += rows(first, last);
        text += "\n";
    }
    return text;
}

std::string ReportText(const Counters& counters)
{
    std::string text;
    for (const CounterLine& line : kReportLines)
        if (counters.has(line.counter))
            text += counters.text(line);
    int heads = counters.entry.layout.headCount;
    text += "\n\n\nMedia Errors (by head)\n----------------------";
    text += HeadTable(heads, [&](int first, int last) {
        std::string row = "\n      ";
        for (int head = first; head < last; ++head)
            row += DosFormat(" %6lu ", static_cast<unsigned long>(counters.mediaErrors(head)));
        return row;
    });
    text += "\n";
    if (counters.entry.driveClass >= kFirstGmrClass && counters.entry.loadId == kGmrCountersLoadId) {
        text += "\n\n\nGMR reset & Dummy Write counters (by head)\n----------------------";
        text += HeadTable(heads, [&](int first, int last) {
            std::string rows = "\nGMRrst";
            for (int head = first; head < last; ++head)
                rows += DosFormat(" %6d ", counters.signedAt(kGmrResets + 2u * head));
            rows += "\nGMR dw";
            for (int head = first; head < last; ++head)
                rows += DosFormat(" %6d ", counters.signedAt(kGmrDummyWrites + 2u * head));
            return rows;
        });
        text += "\n\n";
    }
    return text;
}

std::string RecordText(const Counters& counters, const ModeValues& mode)
{
    std::string text = DosFormat("'0200' '%u' '%lu' ", mode.blockSize, static_cast<unsigned long>(mode.capacity));
    for (const CounterLine& field : kRecordFields) {
        if (field.counter == thermalAsperities && counters.entry.driveClass < kFirstThermalRecordClass)
            continue;
        if (!counters.has(field.counter))
            text += "'0' ";
        else if (field.shown == shownAsTime)
            text += counters.text(field) + "' ";
        else
            text += counters.text(field);
    }
    text += "\n";
    text += DosFormat("'%04d' ", 300);
    for (int head = 0; head < counters.entry.layout.headCount; ++head)
        text += DosFormat("'%lu' ", static_cast<unsigned long>(counters.mediaErrors(head)));
    return text + "\n";
}

uint16_t PointedWord(const LogWalk& walk, uint32_t offset)
{
    const auto& block = walk.buffers.directory[directoryBlock0];
    return offset + 1 < block.size() ? ReadLe16(&block[offset]) : 0;
}

// Reads the state block the pointer at offset names; answers the read's result.
uint16_t StateByte(LogWalk& walk, uint32_t pointerOffset, uint8_t& state)
{
    uint32_t block = walk.layout.baseAddress + PointedWord(walk, pointerOffset);
    uint16_t result = walk.source.readBlocks(block, block, walk.buffers.log);
    state = walk.buffers.log[kStateByte];
    return result;
}

} // namespace

uint16_t DumpCounters(const TargetEntry& entry, LogWalk& walk, DumpFiles& files, const ModeValues& mode)
{
    const ClassCounters* places = PlacesOf(entry.driveClass);
    if (places == nullptr)
        return rcFailed;
    Counters counters{entry, *places, walk.buffers.directory[directoryBlock2]};
    files.report.write(ReportText(counters));
    if (files.csv != nullptr)
        files.csv->write(RecordText(counters, mode));
    if (uint16_t written = DumpWritesCheck(files.report, files.csv); written != rcOk)
        return written;

    uint8_t state = 0;
    uint16_t result = StateByte(walk, entry.layout.reassignStatePointerOffset, state);
    if (result != rcOk)
        return result;
    bool later = entry.driveClass >= kFirstThermalRecordClass;
    if (state != kSoundState && !(later && state == kSoundReassignLater))
        files.report.write("The file is REASSIGN DEGRADED\n\n");
    result = StateByte(walk, entry.layout.formatStatePointerOffset, state);
    if (result != rcOk)
        return result;
    if (state != kSoundState)
        files.report.write("The file is Format DEGRADED\n\n");
    return DumpWritesCheck(files.report, files.csv);
}
