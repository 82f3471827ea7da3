#pragma once

// The printed fields of a drive's log entry. A printed line is a table of
// fields: each is literal text with at most one conversion (as the C
// formatted output reads it, exponents with three digits) and the place in
// the entry its value comes from. Values of 16 and 32 bits are little-endian.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

enum FieldSource : uint8_t {
    fieldText,        // the text alone
    fieldNumber,      // the entry number
    fieldByte,        // byte at offset
    fieldWord,        // 16 bits at offset
    fieldLong,        // 32 bits at offset
    fieldBigWord,     // 16 bits at offset, most significant first
    fieldByteCount,   // long at offset x 65536, as a real number
    fieldCount40,     // (byte at offset + 4) x 2^32 + long at offset, x 256, as a real number
    fieldCounter48,   // (word at offset + 4) x 2^32 + long at offset, as a real number
    fieldChars,       // count characters from offset (drive text)
    fieldEachByte,    // the whole text once for each of count bytes from offset
    fieldBitPair,     // (byte at offset >> count) & 3
    fieldBytePlusOne, // byte at offset + 1
};

struct EntryField {
    const char* text;
    FieldSource source = fieldText;
    uint16_t offset = 0;
    uint16_t count = 0;
};

// Drive text in the report keeps every byte from 20h on; in the
// comma-separated file the single quote, which ends a field, is blank too.
enum TextUse : uint8_t {
    textInReport,
    textInCsv,
};

// A drive text byte as the dump files show it: bytes below 20h (and the
// quote in the comma-separated file) are blanks.
char DumpTextChar(uint8_t byte, TextUse use);

// Appends the fields; a value that lies past the entry's end reads 0.
void EntryFieldsAppend(std::string& out, std::span<const EntryField> fields, std::span<const uint8_t> entry,
                       uint32_t number, TextUse use);

// Appends value in decimal, right-aligned in width with the fill character.
void AppendDecimal(std::string& out, uint64_t value, int width, char fill);

// Fields of several tables one after the other (a record code before the
// fields two records share).
template <size_t... N>
constexpr std::array<EntryField, (N + ...)> JoinFields(const EntryField (&... parts)[N])
{
    std::array<EntryField, (N + ...)> joined{};
    size_t at = 0;
    ((std::copy(parts, parts + N, joined.begin() + at), at += N), ...);
    return joined;
}

// Table helpers, one for each source.
namespace field {
constexpr EntryField Lit(const char* text) { return {text}; }
constexpr EntryField Num(const char* text) { return {text, fieldNumber}; }
constexpr EntryField Byte(const char* text, uint16_t offset) { return {text, fieldByte, offset}; }
constexpr EntryField Word(const char* text, uint16_t offset) { return {text, fieldWord, offset}; }
constexpr EntryField Long(const char* text, uint16_t offset) { return {text, fieldLong, offset}; }
constexpr EntryField BigWord(const char* text, uint16_t offset) { return {text, fieldBigWord, offset}; }
constexpr EntryField ByteCount(const char* text, uint16_t offset) { return {text, fieldByteCount, offset}; }
constexpr EntryField Count40(const char* text, uint16_t offset) { return {text, fieldCount40, offset}; }
constexpr EntryField Counter48(const char* text, uint16_t offset) { return {text, fieldCounter48, offset}; }
constexpr EntryField Chars(const char* text, uint16_t offset, uint16_t count)
{
    return {text, fieldChars, offset, count};
}
constexpr EntryField EachByte(const char* text, uint16_t offset, uint16_t count)
{
    return {text, fieldEachByte, offset, count};
}
constexpr EntryField BitPair(const char* text, uint16_t offset, uint16_t shift)
{
    return {text, fieldBitPair, offset, shift};
}
constexpr EntryField BytePlusOne(const char* text, uint16_t offset) { return {text, fieldBytePlusOne, offset}; }
} // namespace field
