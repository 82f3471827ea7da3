#pragma once

// The target table: one entry per SCSI ID 0 to 15, filled by the bus scan
// (drive identification, then the drive-log layout of its class), held by
// the shell for the whole run and lent to the functions that need it.

#include <array>
#include <cstdint>

constexpr int kTargetCount = 16;
constexpr int kLogCount = 10;

// Drive classes: 0 none, host or unknown; 9 to 13 logs in the reserved
// area; 14 to 16 dumped through log pages.
constexpr int16_t kDriveClassNone = 0;
constexpr int16_t kFirstReservedAreaClass = 9;
constexpr int16_t kLastReservedAreaClass = 13;
constexpr int16_t kFirstLogPageClass = 14;
constexpr int16_t kLastDriveClass = 16;

constexpr bool IsReservedAreaClass(int16_t driveClass)
{
    return driveClass >= kFirstReservedAreaClass && driveClass <= kLastReservedAreaClass;
}
constexpr bool IsLogPageClass(int16_t driveClass)
{
    return driveClass >= kFirstLogPageClass && driveClass <= kLastDriveClass;
}
constexpr bool IsRecognisedClass(int16_t driveClass)
{
    return IsReservedAreaClass(driveClass) || IsLogPageClass(driveClass);
}

enum InterfaceKind : uint16_t {
    interfaceNone = 0,
    interfaceParallelScsi = 1,
    interfaceSsa = 2,
    interfaceFcal = 3,
};

// Which of the three directory blocks a log pointer lies in.
enum DirectoryBlock : uint16_t {
    directoryBlock0 = 0,
    directoryBlock1 = 1,
    directoryBlock2 = 2,
};

enum LogFlag : uint16_t {
    logFlagIndexed = 0x04,       // one block; the fill place holds a slot index
    logFlagAbsent = 0x08,        // the drive has no such log
    logFlagEndFromStart = 0x10,  // the end pointer counts from the start block
};

// Where a log's pointers lie in the directory blocks (20 bytes, 16-bit
// fields): each offset is a byte offset into the named directory block.
struct LogDescriptor {
    uint16_t startOffset = 0;
    uint16_t startBuffer = 0;
    uint16_t writeOffset = 0;
    uint16_t writeBuffer = 0;
    uint16_t fillOffset = 0;     // a 16-bit byte offset, or an 8-bit slot index (indexed log)
    uint16_t fillBuffer = 0;
    uint16_t endOffset = 0;
    uint16_t endBuffer = 0;
    uint16_t entryLength = 0;
    uint16_t flags = logFlagAbsent;
};

// The drive-log fields of an entry, filled from the drive class.
struct DriveLogLayout {
    uint16_t specialCodeFlag = 0;
    const char* specialCodeFile = "";
    uint16_t blockSize = 0;                  // bytes per reserved-area block
    uint16_t headCount = 0;
    uint32_t baseAddress = 0;                // every directory pointer is added to it
    uint32_t directoryAddress = 0;           // block of directory block 0
    uint32_t directory1PointerOffset = 0;    // in directory block 0; upper 16 bits must be 0
    uint32_t reassignStatePointerOffset = 0;
    uint32_t formatStatePointerOffset = 0;
    uint32_t directory2PointerOffset = 0;    // in directory block 0; upper 16 bits must be 0
    std::array<uint32_t, 2> referenceBlockPointerOffsets{};
    // In directory block 2: write inhibit, write, read, verify, non-data and
    // extra index counters; 0 means absent.
    std::array<uint16_t, 6> counterOffsets{};
    std::array<uint16_t, 4> historyTableOffsets{};   // first, last, write block, fill
    std::array<uint16_t, 2> thresholdOffsets{};      // absolute, delta
    std::array<uint16_t, 2> historyEntryLengths{};   // histories 0 to 4; history 5
    uint16_t historyFlag = 0;
    std::array<LogDescriptor, kLogCount> logs{};
};

struct TargetEntry {
    uint8_t targetId = 0;
    const char* familyName = "";             // "Host", "No Connection", "Unknown" or a family
    int16_t driveClass = kDriveClassNone;
    uint16_t interfaceKind = interfaceNone;
    uint32_t loadId = 0;                     // Inquiry page 03h bytes 8 to 11, big-endian
    DriveLogLayout layout;
    uint16_t updateFlag = 0;                 // 1: Code Update may load microcode
};

using TargetTable = std::array<TargetEntry, kTargetCount>;
