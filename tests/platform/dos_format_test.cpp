#include <gtest/gtest.h>

#include <cmath>

#include "platform/dos_format.h"

namespace {

TEST(DosFormat, ExponentsGetThreeDigitsAndKeepTheirWidth)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    const Case cases[] = {
        {DosFormat("%+#8.6lE", 131072.0), "+1.310720E+005"},
        {DosFormat("%e", 131072.0), "1.310720e+005"},
        {DosFormat("[%12.3e]", 131072.0), "[  1.311e+005]"},
        {DosFormat("[%-12.3e]", 131072.0), "[1.311e+005  ]"},
        {DosFormat("[%+013.3e]", -131072.0), "[-001.311e+005]"},
        {DosFormat("%e", 1e100), "1.000000e+100"},
        {DosFormat("%e", 2.5e-7), "2.500000e-007"},
        {DosFormat("%g", 1e10), "1e+010"},
        {DosFormat("%g", 0.5), "0.5"},
        {DosFormat("[%8.5e]", INFINITY), "[     inf]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(DosFormat, OtherConversionsAsTheCLibrary)
{
    EXPECT_EQ(DosFormat("%5u|%-4s|%02X|%08lX|%c|%%|%*d|%.*s", 17u, "ab", 0x5u, 0xC2000001ul, 'x', 3, 7, 2, "xyz"),
              "   17|ab  |05|C2000001|x|%|  7|xy");
    EXPECT_EQ(DosFormat("%lld %hhu %zu", -5ll, 300, size_t{9}), "-5 44 9");
}

} // namespace
