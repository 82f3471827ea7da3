#include <gtest/gtest.h>

#include "cso/cso_random.h"

TEST(CsoRandomTest, DrawsFromTheFirstState)
{
    CsoRandomStateSet(1);
    const int16_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int16_t value : expected) {
        EXPECT_EQ(CsoRandomDraw(), value);
    }
}

TEST(CsoRandomTest, RangesReduceTheDraw)
{
    struct Case {
        int16_t lo;
        int16_t hi;
        int16_t expected;   // first draw from state 1 is 41
    };
    const Case cases[] = {{0, 99, 41}, {0, 15, 9}, {10, 10, 10}, {5, 4, 5}, {-3, 3, -3 + 41 % 7}};
    for (const Case& c : cases) {
        CsoRandomStateSet(1);
        EXPECT_EQ(CsoRandom(c.lo, c.hi), c.expected) << c.lo << ".." << c.hi;
    }
}

TEST(CsoRandomTest, ThirtyTwoBitValueFromTwoDraws)
{
    // 41 + 32768 * bit 8 of 18467 (0) + 65536 * (18467 & 0xFF = 35).
    CsoRandomStateSet(1);
    EXPECT_EQ(CsoRandom32(0, 0xFFFFFFFFu), 2293801u);
    CsoRandomStateSet(1);
    EXPECT_EQ(CsoRandom32(100, 1099), 100u + 2293801u % 1000u);
    // The next pair: 6334 + 32768 * bit 8 of 26500 (1) + 65536 * (26500 & 0xFF = 132).
    EXPECT_EQ(CsoRandom32(0, 0xFFFFFFFFu), 6334u + 32768u + 65536u * 132u);
}
