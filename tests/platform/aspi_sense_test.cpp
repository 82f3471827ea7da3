#include <gtest/gtest.h>

#include <vector>

#include "platform/aspi/sense_format.h"

namespace {

TEST(SenseFormat, FixedSenseIsCopiedUpTo32Bytes)
{
    std::vector<uint8_t> raw(40, 0xEE);
    raw[0] = 0xF0;
    raw[2] = 0x03;
    FixedSense fixed = FixedSenseFrom(raw);
    EXPECT_EQ(fixed[0], 0xF0);
    EXPECT_EQ(fixed[2], 0x03);
    EXPECT_EQ(fixed[31], 0xEE);

    std::vector<uint8_t> shortSense = {0x70, 0x00, 0x05, 0, 0, 0, 0, 0x0A};
    FixedSense padded = FixedSenseFrom(shortSense);
    EXPECT_EQ(padded[2], 0x05);
    EXPECT_EQ(padded[8], 0x00);
    EXPECT_EQ(padded[31], 0x00);
}

TEST(SenseFormat, DescriptorSenseBecomesFixed)
{
    // Medium error 3/11h/01h at LBA 12345678h, a command-specific field and
    // a sense-key-specific field (progress).
    std::vector<uint8_t> raw = {0x72, 0x03, 0x11, 0x01, 0, 0, 0, 0x20,
                                0x00, 0x0A, 0x80, 0x00, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78,
                                0x01, 0x0A, 0x00, 0x00, 0, 0, 0, 0, 0xCA, 0xFE, 0xBA, 0xBE,
                                0x02, 0x06, 0, 0, 0x80, 0x12, 0x34, 0};
    FixedSense fixed = FixedSenseFrom(raw);
    FixedSense expected{};
    expected[0] = 0xF0;   // current, information valid
    expected[2] = 0x03;
    expected[3] = 0x12;
    expected[4] = 0x34;
    expected[5] = 0x56;
    expected[6] = 0x78;
    expected[7] = 0x18;
    expected[8] = 0xCA;
    expected[9] = 0xFE;
    expected[10] = 0xBA;
    expected[11] = 0xBE;
    expected[12] = 0x11;
    expected[13] = 0x01;
    expected[15] = 0x80;
    expected[16] = 0x12;
    expected[17] = 0x34;
    EXPECT_EQ(fixed, expected);
}

TEST(SenseFormat, DescriptorSenseEdgeCases)
{
    // Deferred, an information value above 32 bits (left out, not valid),
    // and an additional length running past the bytes given.
    std::vector<uint8_t> raw = {0x73, 0x06, 0x29, 0x00, 0, 0, 0, 0xF0,
                                0x00, 0x0A, 0x80, 0x00, 0, 0, 0, 1, 0, 0, 0, 2,
                                0x02, 0x06};
    FixedSense fixed = FixedSenseFrom(raw);
    EXPECT_EQ(fixed[0], 0x71);
    EXPECT_EQ(fixed[2], 0x06);
    EXPECT_EQ(fixed[3], 0x00);
    EXPECT_EQ(fixed[6], 0x00);
    EXPECT_EQ(fixed[12], 0x29);
    EXPECT_EQ(fixed[15], 0x00);

    // Bit 7 of a descriptor sense's first byte is reserved: still deferred.
    std::vector<uint8_t> reservedBit = {0xF3, 0x06, 0x29, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(FixedSenseFrom(reservedBit)[0], 0x71);

    std::vector<uint8_t> headerOnly = {0x72, 0x02};
    EXPECT_EQ(FixedSenseFrom(headerOnly)[2], 0x00);
    EXPECT_EQ(FixedSenseFrom({}), FixedSense{});
}

} // namespace
