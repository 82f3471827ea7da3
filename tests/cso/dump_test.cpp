#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cso/cso_log.h"

namespace {

// Written bytes i mod 256; the read copy differs at one index.
struct Halves {
    std::vector<uint8_t> written;
    std::vector<uint8_t> read;
    Halves(size_t size, size_t differs) : written(size), read(size)
    {
        for (size_t i = 0; i < size; ++i) {
            written[i] = static_cast<uint8_t>(i);
            read[i] = static_cast<uint8_t>(i);
        }
        read[differs] = 0xEE;
    }
};

// The byte lines of the write half: from the first line number up.
std::string lines(size_t first, size_t last)
{
    std::string text;
    for (size_t at = first, n = 0; at <= last; ++at, ++n) {
        if (n % 16 == 0) {
            char number[8];
            std::snprintf(number, sizeof number, "00%02X  ", static_cast<unsigned>(n / 16));
            text += number;
        }
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x ", static_cast<unsigned>(at & 0xFF));
        text += byte;
        if (n % 16 == 15 || at == last) {
            text += '\n';
        }
    }
    return text;
}

TEST(CsoDumpTest, DumpShowsTheByteItsBlockAndTheBytesAroundIt)
{
    struct Case {
        size_t size;
        size_t index;
        uint32_t lba;
        const char* head;
        size_t first;
        size_t last;
    };
    const Case cases[] = {
        {4096, 5, 100, "Byte 5 Miscompared.\nLBA - 100   Offset - 5\n", 0, 20},
        {4096, 700, 100, "Byte 700 Miscompared.\nLBA - 101   Offset - 188\n", 684, 715},
        {4096, 4095, 7, "Byte 4095 Miscompared.\nLBA - 14   Offset - 511\n", 4079, 4095},   // clamped
        {512, 0, 0, "Byte 0 Miscompared.\nLBA - 0   Offset - 0\n", 0, 15},
    };
    for (const Case& c : cases) {
        Halves halves(c.size, c.index);
        const std::string dump = CsoMiscompareDump({c.index, halves.written, halves.read}, c.lba, 512);
        const std::string written = lines(c.first, c.last);
        ASSERT_TRUE(dump.starts_with(std::string(c.head) + "\nWrite Data - \n      00 01 02 03 04 05 06 07 08 09 0A "
                                                           "0B 0C 0D 0E 0F \n" + written + "\nRead Data - \n"))
            << dump;
        EXPECT_TRUE(dump.ends_with("\n\n")) << dump;
        EXPECT_NE(dump.find("ee "), std::string::npos);
    }
}

} // namespace
