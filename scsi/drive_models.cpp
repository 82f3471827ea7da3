#include "scsi/drive_models.h"

#include <algorithm>
#include <cstring>

#include "scsi/target_table.h"

namespace {

// The company identifier of the world-wide names of every family.
constexpr uint32_t kFamilyCompanyId = 0x005D7C;

enum FamilyIndex : uint8_t {
    familyQuartzScsi,
    familyQuartzSsa,
    familyGarnetFcal,
    familyGarnetScsi,
    familyOnyxFcal,
    familyBerylScsi,
    familyTopazSsa,
    familyJasperFcal,
};

constexpr DriveFamily kFamilies[] = {
    {"Quartz Ultra SCSI", 9, interfaceParallelScsi, 746},
    {"Quartz SSA", 10, interfaceSsa, 746},
    {"Garnet FC-AL", 11, interfaceFcal, 728},
    {"Garnet Ultra SCSI", 12, interfaceParallelScsi, 728},
    {"Onyx FC-AL", 13, interfaceFcal, 708},
    {"Beryl Ultra SCSI", 14, interfaceParallelScsi, 0},
    {"Topaz SSA", 15, interfaceSsa, 0},
    {"Jasper FC-AL", 16, interfaceFcal, 0},
};

struct LoadIdRow {
    uint32_t loadId;
    FamilyIndex family;
};

constexpr LoadIdRow kLoadIdRows[] = {
    {0x51090A01, familyQuartzScsi},
    {0x51090A02, familyQuartzScsi},
    {0x510A0B01, familyQuartzSsa},
    {0x510A0B02, familyQuartzSsa},
    {0x510B0C01, familyGarnetFcal},
    {0x510B0C02, familyGarnetFcal},
    {kGmrCountersLoadId, familyGarnetScsi},
    {0x510C0D02, familyGarnetScsi},
    {0x510D0E01, familyOnyxFcal},
    {0x510D0E02, familyOnyxFcal},
};

// A product identification prefix names a family, or stands for the
// world-wide name of the given model and interface bytes.
struct ProductRow {
    const char* prefix;
    std::optional<FamilyIndex> family;
    uint8_t modelByte;
    uint8_t interfaceByte;
};

constexpr ProductRow kProductRows[] = {
    {"DQT-409", familyQuartzScsi, 0, 0},
    {"DQT-410", familyQuartzSsa, 0, 0},
    {"DGN-711", familyGarnetFcal, 0, 0},
    {"DGN-712", familyGarnetScsi, 0, 0},
    {"DOX-813", familyOnyxFcal, 0, 0},
    {"DBR-914", familyBerylScsi, 0, 0},
    {"DTP-915", std::nullopt, 0x15, 0x02},
};

struct WorldWideNameRow {
    WorldWideNameKey key;
    FamilyIndex family;
};

constexpr WorldWideNameRow kWorldWideNameRows[] = {
    {{kFamilyCompanyId, 0x09, 0x01}, familyQuartzScsi},
    {{kFamilyCompanyId, 0x10, 0x02}, familyQuartzSsa},
    {{kFamilyCompanyId, 0x11, 0x03}, familyGarnetFcal},
    {{kFamilyCompanyId, 0x12, 0x01}, familyGarnetScsi},
    {{kFamilyCompanyId, 0x13, 0x03}, familyOnyxFcal},
    {{kFamilyCompanyId, 0x14, 0x01}, familyBerylScsi},
    {{kFamilyCompanyId, 0x15, 0x02}, familyTopazSsa},
    {{kFamilyCompanyId, 0x16, 0x03}, familyJasperFcal},
};

const DriveFamily* ByWorldWideName(const WorldWideNameKey& key)
{
    for (const WorldWideNameRow& row : kWorldWideNameRows) {
        if (row.key == key) {
            return &kFamilies[row.family];
        }
    }
    return nullptr;
}

bool HasPrefix(const std::array<uint8_t, 16>& productId, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    return length <= productId.size() && std::memcmp(productId.data(), prefix, length) == 0;
}

} // namespace

WorldWideNameKey WorldWideNameKeyOf(const WorldWideName& name)
{
    const uint32_t companyId = static_cast<uint32_t>(name[0] & 0x0F) << 20 | static_cast<uint32_t>(name[1]) << 12 |
                               static_cast<uint32_t>(name[2]) << 4 | static_cast<uint32_t>(name[3] >> 4);
    return {companyId, name[4], name[5]};
}

const DriveFamily* DriveModelLookup(const DriveIdentification& drive)
{
    if (drive.loadId != 0) {
        for (const LoadIdRow& row : kLoadIdRows) {
            if (row.loadId == drive.loadId) {
                return &kFamilies[row.family];
            }
        }
    }
    for (const ProductRow& row : kProductRows) {
        if (HasPrefix(drive.productId, row.prefix)) {
            return row.family ? &kFamilies[*row.family]
                              : ByWorldWideName({kFamilyCompanyId, row.modelByte, row.interfaceByte});
        }
    }
    if (drive.worldWideName) {
        return ByWorldWideName(WorldWideNameKeyOf(*drive.worldWideName));
    }
    return nullptr;
}

std::span<const DriveFamily> DriveFamilies()
{
    return kFamilies;
}
