#include "logdump/entry_format.h"

#include <cstdio>
#include <cstring>

#include "platform/dos_format.h"

namespace {

constexpr uint8_t kFirstTextByte = 0x20;
constexpr uint8_t kQuote = 0x27;
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kByteCountUnit = 65536.0;
constexpr double kCount40Unit = 256.0;

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = -1;
    int precision = -1;
    char kind = 0;
};

// Parses the conversion after '%'; answers the text that follows it.
const char* ParseSpec(const char* p, Spec& spec)
{
    for (;; ++p) {
        if (*p == '-')
            spec.left = true;
        else if (*p == '+')
            spec.plus = true;
        else if (*p == ' ')
            spec.space = true;
        else if (*p == '#')
            spec.alternate = true;
        else if (*p == '0')
            spec.zero = true;
        else
            break;
    }
    for (; *p >= '0' && *p <= '9'; ++p)
        spec.width = (spec.width < 0 ? 0 : spec.width * 10) + (*p - '0');
    if (*p == '.') {
        spec.precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p)
            spec.precision = spec.precision * 10 + (*p - '0');
    }
    while (*p == 'l' || *p == 'h' || *p == 'L')
        ++p;
    spec.kind = *p;
    return *p == '\0' ? p : p + 1;
}

void Pad(std::string& out, size_t length, const Spec& spec, const char* body, size_t bodyLength, const char* prefix,
         size_t prefixLength)
{
    size_t pad = spec.width > 0 && static_cast<size_t>(spec.width) > length ? spec.width - length : 0;
    if (!spec.left && !spec.zero)
        out.append(pad, ' ');
    out.append(prefix, prefixLength);
    if (!spec.left && spec.zero)
        out.append(pad, '0');
    out.append(body, bodyLength);
    if (spec.left)
        out.append(pad, ' ');
}

void AppendInteger(std::string& out, const Spec& spec, int64_t value)
{
    bool hex = spec.kind == 'x' || spec.kind == 'X';
    bool isSigned = spec.kind == 'd' || spec.kind == 'i';
    bool negative = isSigned && value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const char* digits = spec.kind == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    char body[32];
    int at = sizeof body;
    unsigned base = hex ? 16 : 10;
    do {
        body[--at] = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    while (spec.precision > static_cast<int>(sizeof body) - at && at > 0)
        body[--at] = '0';
    char prefix[2];
    size_t prefixLength = 0;
    if (negative)
        prefix[prefixLength++] = '-';
    else if (isSigned && spec.plus)
        prefix[prefixLength++] = '+';
    else if (isSigned && spec.space)
        prefix[prefixLength++] = ' ';
    else if (hex && spec.alternate && value != 0) {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = spec.kind;
    }
    size_t bodyLength = sizeof body - static_cast<size_t>(at);
    Spec padding = spec;
    padding.zero = spec.zero && spec.precision < 0;
    Pad(out, bodyLength + prefixLength, padding, body + at, bodyLength, prefix, prefixLength);
}

void AppendReal(std::string& out, const Spec& spec, double value)
{
    char directive[32];
    std::snprintf(directive, sizeof directive, "%%%s%s%s.%d%c", spec.plus ? "+" : "", spec.space ? " " : "",
                  spec.alternate ? "#" : "", spec.precision < 0 ? 6 : spec.precision, spec.kind);
    char printed[64];
    int length = std::snprintf(printed, sizeof printed, directive, value);
    if (length < 0)
        return;
    std::string text = DosWidenExponent(std::string(printed, static_cast<size_t>(length)));
    Spec padding = spec;
    padding.zero = false;
    Pad(out, text.size(), padding, text.data(), text.size(), "", 0);
}

void AppendChars(std::string& out, const Spec& spec, std::span<const uint8_t> bytes, TextUse use)
{
    size_t length = bytes.size();
    if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < length)
        length = static_cast<size_t>(spec.precision);
    char body[64];
    length = std::min(length, sizeof body);
    for (size_t i = 0; i < length; ++i)
        body[i] = DumpTextChar(bytes[i], use);
    Spec padding = spec;
    padding.zero = false;
    Pad(out, length, padding, body, length, "", 0);
}

struct EntryBytes {
    std::span<const uint8_t> bytes;

    uint64_t at(size_t offset, int width) const
    {
        uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = value << 8 | (offset + i < bytes.size() ? bytes[offset + i] : 0);
        return value;
    }
    std::span<const uint8_t> run(size_t offset, size_t count) const
    {
        if (offset >= bytes.size())
            return {};
        return bytes.subspan(offset, std::min(count, bytes.size() - offset));
    }
};

struct Value {
    bool real = false;
    int64_t integer = 0;
    double number = 0;
};

Value ValueOf(const EntryField& field, const EntryBytes& entry, uint32_t number)
{
    switch (field.source) {
    case fieldNumber: return {false, number};
    case fieldByte: return {false, static_cast<int64_t>(entry.at(field.offset, 1))};
    case fieldWord: return {false, static_cast<int64_t>(entry.at(field.offset, 2))};
    case fieldLong: return {false, static_cast<int64_t>(entry.at(field.offset, 4))};
    case fieldBigWord:
        return {false, static_cast<int64_t>(entry.at(field.offset, 1) << 8 | entry.at(field.offset + 1u, 1))};
    case fieldBitPair: return {false, static_cast<int64_t>(entry.at(field.offset, 1) >> field.count & 3)};
    case fieldBytePlusOne: return {false, static_cast<int64_t>(entry.at(field.offset, 1) + 1)};
    case fieldByteCount:
        return {true, 0, static_cast<double>(entry.at(field.offset, 4)) * kByteCountUnit};
    case fieldCount40:
        return {true, 0,
                (static_cast<double>(entry.at(field.offset + 4u, 1)) * kTwoTo32 +
                 static_cast<double>(entry.at(field.offset, 4))) * kCount40Unit};
    case fieldCounter48:
        return {true, 0,
                static_cast<double>(entry.at(field.offset + 4u, 2)) * kTwoTo32 +
                    static_cast<double>(entry.at(field.offset, 4))};
    default: return {};
    }
}

void AppendConversion(std::string& out, const Spec& spec, const Value& value)
{
    switch (spec.kind) {
    case 'e':
    case 'E':
        AppendReal(out, spec, value.real ? value.number : static_cast<double>(value.integer));
        break;
    default:
        AppendInteger(out, spec, value.real ? static_cast<int64_t>(value.number) : value.integer);
        break;
    }
}

// One field's text around its one conversion.
void AppendField(std::string& out, const EntryField& field, const EntryBytes& entry, uint32_t number, TextUse use,
                 const Value* byteValue)
{
    const char* percent = std::strchr(field.text, '%');
    if (percent == nullptr || field.source == fieldText) {
        out += field.text;
        return;
    }
    out.append(field.text, static_cast<size_t>(percent - field.text));
    Spec spec;
    const char* rest = ParseSpec(percent + 1, spec);
    if (spec.kind == 's')
        AppendChars(out, spec, entry.run(field.offset, field.count), use);
    else
        AppendConversion(out, spec, byteValue != nullptr ? *byteValue : ValueOf(field, entry, number));
    out += rest;
}

} // namespace

char DumpTextChar(uint8_t byte, TextUse use)
{
    if (byte < kFirstTextByte || (use == textInCsv && byte == kQuote))
        return ' ';
    return static_cast<char>(byte);
}

void EntryFieldsAppend(std::string& out, std::span<const EntryField> fields, std::span<const uint8_t> entry,
                       uint32_t number, TextUse use)
{
    EntryBytes bytes{entry};
    for (const EntryField& field : fields) {
        if (field.source != fieldEachByte) {
            AppendField(out, field, bytes, number, use, nullptr);
            continue;
        }
        for (uint16_t i = 0; i < field.count; ++i) {
            Value value{false, static_cast<int64_t>(bytes.at(field.offset + i, 1))};
            AppendField(out, field, bytes, number, use, &value);
        }
    }
}

void AppendDecimal(std::string& out, uint64_t value, int width, char fill)
{
    char digits[24];
    int at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    int length = static_cast<int>(sizeof digits) - at;
    if (width > length)
        out.append(static_cast<size_t>(width - length), fill);
    out.append(digits + at, static_cast<size_t>(length));
}
