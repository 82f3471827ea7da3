#include "utility/data_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "platform/dos_format.h"
#include "platform/file_replace.h"
#include "platform/regular_file.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDumpTitle = "***** Read Data Output *****";
constexpr size_t kBytesPerLine = 16;
constexpr size_t kLinesPerPage = 60;
constexpr size_t kHeaderIndent = 8;
constexpr size_t kFillerPerByte = 3;       // blanks standing for a missing byte of the last line
constexpr size_t kColumnGap = 5;           // blanks before the character column
constexpr size_t kLineNumberDigits = 5;    // at least
constexpr size_t kLineLimit = 4096;        // a longer line is read only this far
constexpr size_t kLineBytes = 80;          // about, for reserving the dump
constexpr char kHexDigits[] = "0123456789ABCDEF";

using LineValues = std::array<uint8_t, kBytesPerLine>;

void appendHex(std::string& text, uint8_t byte)
{
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0F];
}

char shownAs(uint8_t byte)
{
    return byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
}

std::string columnHeader()
{
    std::string text(kHeaderIndent, ' ');
    for (size_t i = 0; i < kBytesPerLine; ++i) {
        appendHex(text, static_cast<uint8_t>(i));
        text += ' ';
    }
    return text;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

int hexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool allHex(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return hexValue(c) >= 0; });
}

// The next run of non-blank characters from position at: [begin, end).
struct Token {
    size_t begin;
    size_t end;
};

Token nextToken(std::string_view line, size_t at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    size_t end = at;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    return {at, end};
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// True when what follows the values (from afterValues on) is blanks and then
// exactly their character column. Trailing blanks count on neither side, as
// an editor may have dropped them.
bool columnFollows(std::string_view line, size_t afterValues, std::span<const uint8_t> values)
{
    std::string column;
    for (uint8_t byte : values)
        column += shownAs(byte);
    std::string_view expected = withoutTrailingBlanks(column);
    std::string_view body = withoutTrailingBlanks(line);
    if (body.size() < afterValues + expected.size())
        return false;
    size_t start = body.size() - expected.size();
    if (!expected.empty() && start == afterValues)
        return false;
    std::string_view gap = body.substr(afterValues, start - afterValues);
    return body.substr(start) == expected && std::all_of(gap.begin(), gap.end(), isBlank);
}

// The values of a data line (a line number of at least five hexadecimal
// digits, then up to 16 values of one or two digits, then the character
// column); 0 for any other line. A full line's character column is never
// looked at; on a shorter line the values end where their column begins, so
// a column that reads like values ("AB") is not taken for them.
size_t lineValues(std::string_view line, LineValues& values)
{
    Token number = nextToken(line, 0);
    if (number.end - number.begin < kLineNumberDigits || !allHex(line.substr(number.begin, number.end - number.begin)))
        return 0;
    std::array<size_t, kBytesPerLine> ends{};
    size_t found = 0;
    for (size_t at = number.end; found < kBytesPerLine; ++found) {
        Token token = nextToken(line, at);
        std::string_view text = line.substr(token.begin, token.end - token.begin);
        if (text.size() > 2 || !allHex(text))
            break;
        values[found] = static_cast<uint8_t>(text.size() == 1 ? hexValue(text[0])
                                                              : hexValue(text[0]) * 16 + hexValue(text[1]));
        ends[found] = at = token.end;
    }
    for (size_t n = found; n > 0; --n) {
        if (columnFollows(line, ends[n - 1], std::span<const uint8_t>(values).first(n)))
            return n;
    }
    return found;
}

// One line without its line feed, at most kLineLimit characters of it; false
// at the end of the file.
bool readLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c = std::getc(file);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::getc(file)) {
        if (line.size() < kLineLimit)
            line += static_cast<char>(c);
    }
    return true;
}

size_t readZephalin(std::FILE* file, std::span<uint8_t> buffer)
{
    size_t count = 0;
    std::string line;
    LineValues values{};
    while (count < buffer.size() && readLine(file, line)) {
        size_t taken = std::min(lineValues(line, values), buffer.size() - count);
        std::copy_n(values.begin(), taken, buffer.begin() + static_cast<std::ptrdiff_t>(count));
        count += taken;
    }
    return count;
}

// As a scan of "%02X" after "%02X" reads: blanks skipped, one or two
// hexadecimal digits a byte; anything else ends the bytes.
size_t readText(std::FILE* file, std::span<uint8_t> buffer)
{
    size_t count = 0;
    int c = std::getc(file);
    while (count < buffer.size()) {
        while (c != EOF && isBlank(static_cast<char>(c)))
            c = std::getc(file);
        int value = 0;
        int digits = 0;
        for (; digits < 2 && hexValue(c) >= 0; ++digits, c = std::getc(file))
            value = value * 16 + hexValue(c);
        if (digits == 0)
            break;
        buffer[count++] = static_cast<uint8_t>(value);
    }
    return count;
}

} // namespace

std::string ZephalinDumpText(std::span<const uint8_t> bytes)
{
    const std::string header = columnHeader();
    const size_t lines = (bytes.size() + kBytesPerLine - 1) / kBytesPerLine;
    std::string text;
    text.reserve(header.size() + kLineBytes * (lines + 2));
    text += kDumpTitle;
    text += kLineEnd;
    text += kLineEnd;
    text += header;
    for (size_t line = 0; line < lines; ++line) {
        if (line != 0 && line % kLinesPerPage == 0) {
            text += kLineEnd;
            text += '\f';
            text += kLineEnd;
            text += header;
        }
        std::span<const uint8_t> values =
            bytes.subspan(line * kBytesPerLine, std::min(kBytesPerLine, bytes.size() - line * kBytesPerLine));
        text += kLineEnd;
        text += DosFormat(" %05zX ", line);
        for (uint8_t byte : values) {
            text += ' ';
            appendHex(text, byte);
        }
        text.append(kFillerPerByte * (kBytesPerLine - values.size()) + kColumnGap, ' ');
        for (uint8_t byte : values)
            text += shownAs(byte);
    }
    return text;
}

ResultCode DataFileWrite(const std::string& path, DataFileType type, std::span<const uint8_t> bytes)
{
    ResultCode written = rcFailed;
    if (type == dataFileBinary)
        written = FileReplaceAtomically(path, bytes);
    else if (type == dataFileZephalin)
        written = FileReplaceAtomically(path, ZephalinDumpText(bytes));
    return written == rcOk ? rcOk : rcDataFileError;
}

ResultCode DataFileRead(const std::string& path, DataFileType type, std::span<uint8_t> buffer, uint32_t& count)
{
    count = 0;
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    FileHandle file = type <= dataFileText ? RegularFileOpen(path) : FileHandle();
    if (!file)
        return rcDataFileError;
    size_t read = 0;
    if (type == dataFileBinary)
        read = std::fread(buffer.data(), 1, buffer.size(), file.get());
    else if (type == dataFileZephalin)
        read = readZephalin(file.get(), buffer);
    else
        read = readText(file.get(), buffer);
    if (std::ferror(file.get())) {
        std::fill(buffer.begin(), buffer.end(), uint8_t{0});
        return rcDataFileError;
    }
    count = static_cast<uint32_t>(read);
    return rcOk;
}
