#pragma once

// The emulated drive families: what each drive says about itself and which
// vendor behaviour it has. Each family stands for one drive class of the
// program's model table; the drive keeps the Inquiry data layout and the
// log layout of that generation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum FamilyModel : uint8_t {
    emulatedQuartzScsi,
    emulatedQuartzSsa,
    emulatedGarnetFcal,
    emulatedGarnetScsi,
    emulatedOnyxFcal,
    emulatedBerylScsi,
    emulatedTopazSsa,
    emulatedJasperFcal,
};
constexpr size_t kFamilyModelCount = 8;

// The family names bus descriptions use: those of the program's model table.
constexpr std::string_view kFamilyModelNames[kFamilyModelCount] = {
    "Quartz Ultra SCSI", "Quartz SSA", "Garnet FC-AL", "Garnet Ultra SCSI",
    "Onyx FC-AL", "Beryl Ultra SCSI", "Topaz SSA", "Jasper FC-AL",
};

// How the drive lets its reserved area be read.
enum SpecialAccess : uint8_t {
    specialNone,                  // no reserved area
    specialCodeOnly,              // only after special code is downloaded
    specialModeAfterDefinition,   // special mode once Change Definition 03h was saved
    specialModeDirect,            // special mode through vendor mode page 0
};

struct FamilyProfile {
    const char* product;           // Inquiry bytes 16 to 31
    const char* revision;          // bytes 32 to 35 of the shipped microcode
    const char* loadedRevision;    // after a microcode download
    uint32_t loadId;               // page 03h bytes 8 to 11
    uint32_t loadedLoadId;
    std::array<uint8_t, 8> worldWideName;
    uint8_t generation;            // 9 to 16: the layout of its Inquiry data and logs
    uint16_t logBlockSize;         // 0: no reserved area (logs through log pages)
    SpecialAccess special;
    bool memoryByReadBuffer;       // false: drive memory only through C4h
    bool logQualifierRequired;     // Log Sense 3Fh and 3Ah need the vendor log qualifier
    uint8_t heads;
    const char* serial;            // 10 characters; 8 for generations 14 to 16 (Inquiry bytes 36 to 43)
    const char* plant;             // 4 characters
};

const FamilyProfile& FamilyProfileOf(FamilyModel family);

// Log Sense CDB bytes 3 and 4 the log-page families expect for their vendor pages.
constexpr uint16_t kDriveLogQualifier = 0x5A4C;
