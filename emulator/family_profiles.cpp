#include "emulator/family_profile.h"


namespace {

constexpr FamilyProfile kProfiles[kFamilyModelCount] = {
    {"DQT-409S", "A1B2", "A1B3", 0x51090A01, 0x51090A02, {0x50, 0x05, 0xD7, 0xC1, 0x09, 0x01, 0x00, 0x11},
     9, 746, specialCodeOnly, true, false, 16, "QS90000417", "0980"},
    {"DQT-410A", "B1C2", "B1C3", 0x510A0B01, 0x510A0B02, {0x50, 0x05, 0xD7, 0xC2, 0x10, 0x02, 0x00, 0x22},
     10, 746, specialCodeOnly, false, false, 18, "QA10000522", "0925"},
    {"DGN-711F", "G711", "G712", 0x510B0C01, 0x510B0C02, {0x50, 0x05, 0xD7, 0xC3, 0x11, 0x03, 0x00, 0x33},
     11, 728, specialModeAfterDefinition, true, false, 20, "GF11000633", "0983"},
    {"DGN-712S", "G721", "G722", 0x510C0D01, 0x510C0D02, {0x50, 0x05, 0xD7, 0xC4, 0x12, 0x01, 0x00, 0x44},
     12, 728, specialModeDirect, true, false, 20, "GS12000744", "09RI"},
    {"DOX-813F", "X131", "X132", 0x510D0E01, 0x510D0E02, {0x50, 0x05, 0xD7, 0xC5, 0x13, 0x03, 0x00, 0x55},
     13, 708, specialModeDirect, true, false, 20, "OF13000855", "0068"},
    {"DBR-914S", "R141", "R142", 0x510E0F01, 0x510E0F02, {0x50, 0x05, 0xD7, 0xC6, 0x14, 0x01, 0x00, 0x66},
     14, 0, specialNone, false, false, 10, "BS140966", "0980"},
    {"DTP-915A", "T151", "T152", 0x510F1001, 0x510F1002, {0x50, 0x05, 0xD7, 0xC7, 0x15, 0x02, 0x00, 0x77},
     15, 0, specialNone, false, true, 12, "TA151077", "0980"},
    {"XJS-916F", "J161", "J162", 0x51101101, 0x51101102, {0x50, 0x05, 0xD7, 0xC8, 0x16, 0x03, 0x00, 0x88},
     16, 0, specialNone, false, true, 12, "JF161188", "0980"},
};

} // namespace

const FamilyProfile& FamilyProfileOf(FamilyModel family)
{
    return kProfiles[family];
}
