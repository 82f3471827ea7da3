#pragma once

// The dump viewer: bytes as lower-case hexadecimal pairs and as their
// glyphs, side by side, on rows above row 23. With scroll set the operator
// moves through the data with Up, Down, PgUp and PgDn until F3.

#include <cstdint>
#include <span>

struct HexDumpLayout {
    int column;            // of the hexadecimal part
    int row;               // of the first data row
    int bytesPerRow;
    int cellWidth;         // cells per hexadecimal pair
    int characterOffset;   // the characters start at column + characterOffset
};

// The program's forms: 16 bytes a row, hexadecimal from column 6, characters from 58.
constexpr HexDumpLayout hexdumplayout(int row) { return {6, row, 16, 3, 52}; }

void hexdumpview(int foreground, int background, std::span<const uint8_t> bytes, const HexDumpLayout& layout,
                 bool scroll);
