#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "scsi/drive_models.h"

namespace {

std::array<uint8_t, 16> Product(const char* text)
{
    std::array<uint8_t, 16> bytes;
    bytes.fill(' ');
    std::memcpy(bytes.data(), text, std::min<size_t>(std::strlen(text), bytes.size()));
    return bytes;
}

constexpr WorldWideName kJasperName = {0x50, 0x05, 0xD7, 0xC3, 0x16, 0x03, 0x12, 0x34};
constexpr WorldWideName kOtherCompanyName = {0x50, 0x05, 0x11, 0x13, 0x16, 0x03, 0x12, 0x34};

struct LookupCase {
    const char* name;
    DriveIdentification drive;
    const char* family;   // nullptr: Unknown
};

const LookupCase kLookupCases[] = {
    {"load ID first", {0x51090A01, Product("DBR-914 00"), kJasperName}, "Quartz Ultra SCSI"},
    {"load ID after a microcode load", {0x510D0E02, Product("ANY"), std::nullopt}, "Onyx FC-AL"},
    {"unknown load ID falls to the product", {0x12345678, Product("DGN-712LW"), kJasperName}, "Garnet Ultra SCSI"},
    {"no load ID, product prefix", {0, Product("DQT-410S"), std::nullopt}, "Quartz SSA"},
    {"load ID 0 is never matched", {0, Product("DBR-914"), std::nullopt}, "Beryl Ultra SCSI"},
    {"product standing for a fixed name", {0, Product("DTP-915 A"), kJasperName}, "Topaz SSA"},
    {"world-wide name last", {0, Product("XJS-916"), kJasperName}, "Jasper FC-AL"},
    {"name of another company", {0, Product("XJS-916"), kOtherCompanyName}, nullptr},
    {"a shorter product does not match a prefix", {0, Product("DQT-4"), std::nullopt}, nullptr},
    {"nothing known", {0x00000001, Product("DISK"), std::nullopt}, nullptr},
};

TEST(DriveModelsTest, MatchesByLoadIdThenProductThenWorldWideName)
{
    for (const LookupCase& c : kLookupCases) {
        SCOPED_TRACE(c.name);
        const DriveFamily* family = DriveModelLookup(c.drive);
        if (c.family == nullptr) {
            EXPECT_EQ(family, nullptr);
        } else {
            ASSERT_NE(family, nullptr);
            EXPECT_STREQ(family->name, c.family);
        }
    }
}

TEST(DriveModelsTest, WorldWideNameKeyTakesTheNibblesAfterTheNaaType)
{
    EXPECT_EQ(WorldWideNameKeyOf(kJasperName), (WorldWideNameKey{0x005D7C, 0x16, 0x03}));
}

// Log block size of each reserved-area class; 0 for the log-page classes.
constexpr uint16_t BlockSizeOfClass(int16_t driveClass)
{
    return driveClass <= 10 ? 746 : driveClass <= 12 ? 728 : driveClass == 13 ? 708 : 0;
}

TEST(DriveModelsTest, FamiliesCoverEveryClassAndInterface)
{
    std::set<int> classes;
    std::set<int> interfaces;
    std::set<std::string> names;
    for (const DriveFamily& family : DriveFamilies()) {
        SCOPED_TRACE(family.name);
        classes.insert(family.driveClass);
        interfaces.insert(family.interfaceKind);
        names.insert(family.name);
        EXPECT_EQ(family.logBlockSize, BlockSizeOfClass(family.driveClass));
        EXPECT_LE(std::strlen(family.name), 26u);
    }
    EXPECT_EQ(classes, (std::set<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(interfaces, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(names.size(), DriveFamilies().size());
}

} // namespace
