#include <gtest/gtest.h>

#include "emulator/drive_catalog.h"

namespace {

TEST(DriveCatalog, StandardDiskTakesTheGivenSize)
{
    std::string message;
    auto drive = MakeEmulatedDrive("", 5000, 4096, message);
    ASSERT_TRUE(drive);
    drive->disk().execute(std::vector<uint8_t>{0x00, 0, 0, 0, 0, 0}, directionNone, {});   // the power-on attention
    std::vector<uint8_t> data(8);
    DiskAnswer answer = drive->disk().execute(std::vector<uint8_t>{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionIn, data);
    EXPECT_EQ(answer.status, targetGood);
    EXPECT_EQ(data, (std::vector<uint8_t>{0, 0, 0x13, 0x87, 0, 0, 0x10, 0x00}));
}

TEST(DriveCatalog, RefusesUnknownFamiliesAndImpossibleSizes)
{
    struct Case {
        const char* family;
        uint64_t capacity;
        uint32_t blockLength;
        const char* message;
    };
    const Case cases[] = {
        {"NO SUCH FAMILY", 0, 0, "no emulated drive family \"NO SUCH FAMILY\""},
        {"", 0x100000000ULL, 0, "an emulated drive holds 1 to 4294967295 blocks of 256 bytes or more"},
        {"", 100, 128, "an emulated drive holds 1 to 4294967295 blocks of 256 bytes or more"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(MakeEmulatedDrive(c.family, c.capacity, c.blockLength, message)) << c.family;
        EXPECT_EQ(message, c.message) << c.family;
    }
}

} // namespace
