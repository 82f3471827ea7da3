#pragma once

// What one emulated disk is: its size, geometry, identity and timings.

#include <cstdint>
#include <string>
#include <vector>

// Where a logical block lies on the medium.
struct PhysicalSector {
    uint32_t cylinder = 0;
    uint8_t head = 0;
    uint32_t sector = 0;
};

// How Request Sense tells of an immediate format that runs.
enum FormatProgressReport : uint8_t {
    progressNotReady,   // NOT READY, 04h/04h, unit error code 0103h, progress in bytes 16-17
    progressNoSense,    // NO SENSE, 04h/04h, no unit error code, progress in bytes 16-17
};

struct DiskConfig {
    uint32_t blockCount = 2097152;          // logical blocks of the user area
    uint32_t blockLength = 512;
    std::vector<uint32_t> blockLengths{512, 520, 524, 528};   // lengths a format accepts
    uint8_t heads = 8;
    uint16_t sectorsPerTrack = 128;
    uint16_t rotationRate = 7200;
    uint32_t spareBlocks = 64;              // blocks Reassign Blocks can hand out
    uint32_t primaryDefects = 24;           // defects of the factory list, laid out from the geometry
    std::vector<PhysicalSector> primaryList;  // the factory list itself instead, when not empty
    std::vector<PhysicalSector> grownList;    // grown defects the drive has before any Reassign Blocks
    uint32_t defectAnswerBytes = 0;         // Read Defect Data sends at most this many bytes (0: the whole
                                            // list); the list length still counts every defect
    uint16_t spareSectorsPerTrack = 0;      // sectors after each track's last: spare sectors
    uint32_t spareTracks = 0;               // tracks after the user area's last: spare tracks; then the
                                            // reserved area
    uint16_t eccBytes = 40;                 // Read/Write Long: bytes after each block

    std::string vendor = "ZEPHEMU";         // Inquiry bytes 8-15, blank padded
    std::string product = "EMULATED DISK";  // bytes 16-31
    std::string revision = "1.00";          // bytes 32-35
    std::string serial = "EMU00001";        // Inquiry page 80h
    std::vector<uint8_t> inquiryExtra;      // standard Inquiry bytes from 36 on

    bool startsReady = true;                // false: not ready until Start Stop Unit
    int64_t spinUpMilliseconds = 0;         // becoming ready after an immediate start
    int64_t formatMilliseconds = 3000;      // an immediate Format Unit runs this long
    uint32_t bufferCapacity = 65536;        // Read/Write Buffer, buffer 0
    bool modeBlockDescriptor = true;        // false: Mode Sense returns no block descriptor
    std::vector<uint8_t> absentModePages;   // standard mode pages the drive does not have (01h, 00h...)
    FormatProgressReport formatProgress = progressNotReady;
};

PhysicalSector PhysicalOf(const DiskConfig& config, uint32_t lba);
