#include "logdump/log_layout.h"

namespace {

constexpr uint16_t kRingFlags = 0x03;
constexpr uint16_t kDefectListFlags = logFlagEndFromStart | 0x02;

constexpr LogDescriptor Absent()
{
    return LogDescriptor{};
}

constexpr LogDescriptor Ring(uint16_t start, uint16_t startBuffer, uint16_t write, uint16_t writeBuffer,
                             uint16_t fill, uint16_t fillBuffer, uint16_t end, uint16_t endBuffer,
                             uint16_t length, uint16_t flags = kRingFlags)
{
    return LogDescriptor{start, startBuffer, write, writeBuffer, fill, fillBuffer, end, endBuffer, length, flags};
}

constexpr LogDescriptor Indexed(uint16_t start, uint16_t startBuffer, uint16_t slot, uint16_t slotBuffer,
                                uint16_t length)
{
    return LogDescriptor{start, startBuffer, 0, 0, slot, slotBuffer, 0, 0, length, logFlagIndexed};
}

constexpr const char* kSpecialCodeFile = "SP4ST.BIN";

// Logs 1 to 4 of classes 10 to 12.
constexpr LogDescriptor kMedia10 = Ring(0x98, 2, 0x80, 2, 0xC8, 2, 0xB0, 2, 26);
constexpr LogDescriptor kHardware10 = Ring(0x9C, 2, 0x84, 2, 0xCC, 2, 0xB4, 2, 38);
constexpr LogDescriptor kSpare10 = Ring(0xAC, 2, 0x94, 2, 0xDC, 2, 0xC4, 2, 38);
constexpr LogDescriptor kLogOnly10 = Ring(0x9E, 2, 0x86, 2, 0xCE, 2, 0xB6, 2, 10);

struct ClassLayout {
    int16_t driveClass;
    DriveLogLayout layout;
};

constexpr DriveLogLayout Layout(uint16_t blockSize, uint16_t heads, uint32_t base, uint32_t directory,
                                std::array<uint32_t, 4> pointers, std::array<uint32_t, 2> references,
                                std::array<uint16_t, 6> counters, std::array<uint16_t, 4> histories,
                                std::array<uint16_t, 2> thresholds, std::array<uint16_t, 2> historyLengths,
                                std::array<LogDescriptor, kLogCount> logs)
{
    DriveLogLayout layout;
    layout.specialCodeFlag = 1;
    layout.specialCodeFile = kSpecialCodeFile;
    layout.blockSize = blockSize;
    layout.headCount = heads;
    layout.baseAddress = base;
    layout.directoryAddress = directory;
    layout.directory1PointerOffset = pointers[0];
    layout.reassignStatePointerOffset = pointers[1];
    layout.formatStatePointerOffset = pointers[2];
    layout.directory2PointerOffset = pointers[3];
    layout.referenceBlockPointerOffsets = references;
    layout.counterOffsets = counters;
    layout.historyTableOffsets = histories;
    layout.thresholdOffsets = thresholds;
    layout.historyEntryLengths = historyLengths;
    layout.historyFlag = 1;
    layout.logs = logs;
    return layout;
}

constexpr std::array<LogDescriptor, kLogCount> Logs11And12()
{
    return {Absent(), kMedia10, kHardware10, kSpare10, kLogOnly10,
            Indexed(0x1A, 0, 0xE0, 2, 6), Indexed(0x24, 0, 0xE2, 2, 10), Indexed(0x1C, 0, 0xE1, 2, 6),
            Ring(0x2E, 0, 0x08, 1, 0x0A, 1, 0x30, 0, 9, kDefectListFlags),
            Ring(0xAE, 2, 0x96, 2, 0xDE, 2, 0xC6, 2, 1034)};
}

constexpr DriveLogLayout Layout11And12()
{
    return Layout(728, 20, 0xC0000000, 0xC2000001, {0x12, 0x14, 0x16, 0x18}, {0x10, 0x26},
                  {0xE6, 0xEE, 0xF2, 0xF6, 0x7C, 0}, {0xA0, 0xB8, 0x88, 0xD0}, {0x109, 0x113}, {46, 94},
                  Logs11And12());
}

constexpr ClassLayout kClassLayouts[] = {
    {9, Layout(746, 16, 0xFD000000, 0xFCFF0000, {0x06, 0x08, 0x0A, 0x0C}, {0x04, 0x1A},
               {0xD6, 0xDE, 0xE2, 0xE6, 0x6C, 0xEA}, {0x90, 0xA8, 0x78, 0xC0}, {0xCD, 0xD7}, {38, 78},
               {Absent(), Ring(0x88, 2, 0x70, 2, 0xB8, 2, 0xA0, 2, 26),
                Ring(0x8C, 2, 0x74, 2, 0xBC, 2, 0xA4, 2, 38), Ring(0x9C, 2, 0x84, 2, 0xCC, 2, 0xB4, 2, 38),
                Ring(0x8E, 2, 0x76, 2, 0xBE, 2, 0xA6, 2, 10), Indexed(0x0E, 0, 0xD0, 2, 6),
                Indexed(0x16, 0, 0xD2, 2, 10), Indexed(0x10, 0, 0xD1, 2, 6),
                Ring(0x4E, 0, 0x02, 1, 0x04, 1, 0x50, 0, 9, kDefectListFlags), Absent()})},
    {10, Layout(746, 18, 0xC0000000, 0xC2000001, {0x28, 0x2A, 0x2C, 0x2E}, {0x26, 0x3A},
                {0xE6, 0xEE, 0xF2, 0xF6, 0x7C, 0xFA}, {0xA0, 0xB8, 0x88, 0xD0}, {0xE5, 0xEF}, {46, 94},
                {Absent(), kMedia10, kHardware10, kSpare10, kLogOnly10, Indexed(0x30, 0, 0xE0, 2, 6),
                 Indexed(0x38, 0, 0xE2, 2, 10), Indexed(0x32, 0, 0xE1, 2, 6),
                 Ring(0x5C, 1, 0x08, 1, 0x0A, 1, 0x5E, 1, 9, kDefectListFlags), Absent()})},
    {11, Layout11And12()},
    {12, Layout11And12()},
    {13, Layout(708, 20, 0xC0000000, 0xC2000001, {0x1A, 0x1C, 0x1E, 0x20}, {0x18, 0x2E},
                {0xE1, 0xE7, 0xEB, 0xEF, 0x78, 0}, {0x9C, 0xB4, 0x84, 0xCC}, {0xF9, 0x103}, {46, 94},
                {Ring(0x96, 2, 0x7E, 2, 0xC6, 2, 0xAE, 2, 26), Ring(0x94, 2, 0x7C, 2, 0xC4, 2, 0xAC, 2, 26),
                 Ring(0x98, 2, 0x80, 2, 0xC8, 2, 0xB0, 2, 38), Ring(0xA8, 2, 0x90, 2, 0xD8, 2, 0xC0, 2, 38),
                 Ring(0x9A, 2, 0x82, 2, 0xCA, 2, 0xB2, 2, 10), Indexed(0x22, 0, 0xDC, 2, 6),
                 Indexed(0x2C, 0, 0xDE, 2, 10), Indexed(0x24, 0, 0xDD, 2, 6),
                 Ring(0x3C, 0, 0x08, 1, 0x0A, 1, 0x4E, 0, 9, kDefectListFlags),
                 Ring(0xAA, 2, 0x92, 2, 0xDA, 2, 0xC2, 2, 1034)})},
};

} // namespace

void LogLayoutFill(TargetEntry& entry)
{
    entry.layout = DriveLogLayout{};
    for (const ClassLayout& row : kClassLayouts)
        if (row.driveClass == entry.driveClass)
            entry.layout = row.layout;
    entry.updateFlag = IsRecognisedClass(entry.driveClass) ? 1 : 0;
}
