#include <vector>

#include "forms/hex_dump_view.h"
#include "forms_fixture.h"

namespace {

// Every byte holds the number of its data row, so each row shows which it is.
std::vector<uint8_t> rowsnumbered(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i / 16);
    }
    return bytes;
}

struct HexDumpView : FormsTest {
    // The data row shown on a display row, read from its first pair.
    static std::string first(int row) { return cells(row, 6, 2); }
};

TEST_F(HexDumpView, ScrollsByRowAndPageWithinTheData)
{
    // Down at the end and Up at the start change nothing; P is read as Down.
    keysscript(console, "<PgDn><Down><Up><PgUp><Up>P<F3>");
    hexdumpview(7, 1, rowsnumbered(512), hexdumplayout(4), true);
    // Data rows on display rows 4 and 22, each time they changed.
    std::vector<std::pair<std::string, std::string>> seen;
    for (const ConsoleScreen& shown : console.shown) {
        auto pair = [&](int row) {
            return std::string{static_cast<char>(shown.cells[row - 1][5].character),
                               static_cast<char>(shown.cells[row - 1][6].character)};
        };
        if (seen.empty() || seen.back() != std::pair{pair(4), pair(22)}) {
            seen.emplace_back(pair(4), pair(22));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"00", "12"}, {"0d", "1f"}, {"0c", "1e"}, {"00", "12"}, {"01", "13"}}));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(cells(24, 13, 53), "Scroll using Up, Down, PgUp, PgDn.  Press F3 to exit.");
    EXPECT_EQ(ConsoleCellAt(24, 13), (ConsoleCell{'S', 7, 0}));
    EXPECT_EQ(ConsoleCellAt(4, 6), (ConsoleCell{'0', 7, 1}));
    EXPECT_EQ(cells(23, 1, 80), std::string(80, ' '));
}

TEST_F(HexDumpView, ShortDumpShowsItsPartialRowAndDoesNotScroll)
{
    std::vector<uint8_t> bytes = rowsnumbered(36);
    bytes[32] = 'A';
    keysscript(console, "<PgDn><Down>=");
    hexdumpview(7, 1, bytes, hexdumplayout(7), true);
    EXPECT_EQ(first(7), "00");
    EXPECT_EQ(first(8), "01");
    EXPECT_EQ(cells(9, 6, 48), "41 02 02 02 " + std::string(36, ' '));
    EXPECT_EQ(cells(9, 58, 16), std::string("A\2\2\2") + std::string(12, ' '));
    EXPECT_EQ(ConsoleCellAt(9, 53), (ConsoleCell{' ', 7, 1}));   // the partial row's area is filled
    EXPECT_EQ(ConsoleCellAt(10, 6), (ConsoleCell{' ', 7, 0}));
}

TEST_F(HexDumpView, LastPartialRowCanBeScrolledIntoViewWithoutStaleBytes)
{
    // Row 3 leaves 20 display rows; 21 full rows and one of 5 bytes.
    std::vector<uint8_t> bytes = rowsnumbered(21 * 16 + 5);
    keysscript(console, "<PgDn><F3>");
    hexdumpview(7, 1, bytes, hexdumplayout(3), true);
    EXPECT_EQ(first(3), "02");
    EXPECT_EQ(cells(22, 6, 48), "15 15 15 15 15 " + std::string(33, ' '));
    EXPECT_EQ(cells(22, 58, 16), std::string(5, '\x15') + std::string(11, ' '));
}

TEST_F(HexDumpView, WithoutScrollItDrawsAndReturns)
{
    hexdumpview(7, 0, rowsnumbered(16), hexdumplayout(19), false);
    EXPECT_EQ(first(19), "00");
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
