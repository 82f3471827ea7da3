#include "modepages/mode_field.h"

#include <algorithm>

#include "platform/dos_format.h"

namespace {

constexpr ModeBoxShape kBitBox = {1, 1, 2, 1, 2};
constexpr ModeBoxShape kTwoBitBox = {2, 2, 4, 2, 2};
constexpr ModeBoxShape kMethodBox = {5, 1, 3, 1, 5};
constexpr const char* kBitTexts[] = {"0", "1"};
constexpr const char* kTwoBitTexts[] = {"00b", "01b", "10b", "11b"};
// The reporting methods the box offers, in entry order.
constexpr uint8_t kMethods[] = {0x0, 0x3, 0x4, 0x6, 0xF};

uint64_t FieldMask(const ModeField& field)
{
    unsigned bits = ModeFieldBits(field);
    uint64_t ones = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    return ones << field.bit;
}

// The field's bytes, most significant first, as one number.
uint64_t BytesRead(std::span<const uint8_t> bytes, const ModeField& field)
{
    uint64_t whole = 0;
    for (size_t i = 0; i < field.bytes; ++i)
        whole = whole << 8 | bytes[field.byte + i];
    return whole;
}

void BytesWrite(std::span<uint8_t> bytes, const ModeField& field, uint64_t whole)
{
    for (size_t i = field.bytes; i-- > 0; whole >>= 8)
        bytes[field.byte + i] = static_cast<uint8_t>(whole);
}

bool Covers(std::span<const uint8_t> bytes, const ModeField& field)
{
    return size_t{field.byte} + field.bytes <= bytes.size();
}

// The highest value a field written from a number takes.
uint64_t Limit(const ModeField& field)
{
    return FieldMask(field) >> field.bit;
}

std::optional<uint8_t> BoxBits(const ModeField& field, int64_t boxValue, uint64_t held)
{
    if (field.kind == modeBit)
        return static_cast<uint8_t>(boxValue != 0);
    ModeBox box = ModeFieldBox(field, held);
    if (boxValue < 0 || static_cast<size_t>(boxValue) >= box.entries.size())
        return std::nullopt;
    return box.entries[static_cast<size_t>(boxValue)].bits;
}

std::string RefusalText(const ModeField& field, uint64_t limit, int64_t value)
{
    if (field.kind == modeFourBit)
        return "Field Value cannot exceed 15";
    // A negative number shows as the 32-bit word it was entered into.
    uint64_t shown = value < 0 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
    return DosFormat("Field Value cannot exceed %llu,id:%d, value:%08llX", static_cast<unsigned long long>(limit),
                     field.id, static_cast<unsigned long long>(shown));
}

// A box with an entry for every value of the field's bits, in order.
void BitsBox(ModeBox& box, const ModeBoxShape& shape, std::span<const char* const> texts, uint64_t value)
{
    box.shape = shape;
    for (uint8_t bits = 0; bits < texts.size(); ++bits)
        box.entries.push_back({texts[bits], bits});
    box.current = value % texts.size();
}

} // namespace

ModeFieldView ModeFieldRead(const ModeField& field, const ModeFormBytes& bytes)
{
    if (!Covers(bytes.page, field))
        return {};
    uint64_t value = (BytesRead(bytes.page, field) & FieldMask(field)) >> field.bit;
    if (field.flags & modeFieldFixed)
        return {modeFieldReadOnly, value};
    if (field.flags & modeFieldAlwaysEditable)
        return {modeFieldEditable, value};
    if (!Covers(bytes.mask, field))
        return {};
    uint64_t mask = FieldMask(field);
    bool editable = (BytesRead(bytes.mask, field) & mask) == mask;
    return {editable ? modeFieldEditable : modeFieldReadOnly, value};
}

std::string ModeFieldText(const ModeField& field, uint64_t value)
{
    switch (field.kind) {
    case modeBit: return kBitTexts[value & 1];
    case modeTwoBit: return kTwoBitTexts[value & 3];
    case modeMethod: return DosFormat("%X", static_cast<unsigned>(value & 0xF));
    case modeHexText: {
        std::string text = "0x";
        for (size_t i = field.bytes; i-- > 0;)
            text += DosFormat("%02x", static_cast<unsigned>(value >> (8 * i) & 0xFF));
        return (field.flags & modeFieldHexSuffix) ? text + "h" : text;
    }
    case modeFourBit:
    case modeNumber:
    case modeText: break;
    }
    return DosFormat("%llu", static_cast<unsigned long long>(value));
}

ModeBox ModeFieldBox(const ModeField& field, uint64_t value)
{
    ModeBox box;
    switch (field.kind) {
    case modeBit:
        BitsBox(box, kBitBox, kBitTexts, value);
        break;
    case modeTwoBit:
        BitsBox(box, kTwoBitBox, kTwoBitTexts, value);
        break;
    case modeMethod: {
        box.shape = kMethodBox;
        for (uint8_t method : kMethods)
            box.entries.push_back({DosFormat("%Xh", method), method});
        const uint8_t* found = std::find(std::begin(kMethods), std::end(kMethods), value);
        if (found == std::end(kMethods))
            box.entries.push_back({DosFormat("%Xh", static_cast<unsigned>(value & 0xF)), static_cast<uint8_t>(value & 0xF)});
        box.current = static_cast<size_t>(found - std::begin(kMethods));
        break;
    }
    case modeFourBit:
    case modeNumber:
    case modeText:
    case modeHexText: break;
    }
    return box;
}

bool ModeFieldBoxed(const ModeField& field)
{
    return field.kind == modeBit || field.kind == modeTwoBit || field.kind == modeMethod;
}

ModeResult ModeFieldStore(const ModeField& field, ModeItemValue value, const ModeFormBytes& bytes,
                          std::string& message)
{
    ModeFieldView view = ModeFieldRead(field, bytes);
    if (view.state != modeFieldEditable)
        return modeOk;
    if (!value)
        return modeFieldUnreadable;
    uint64_t bits = 0;
    if (ModeFieldBoxed(field)) {
        std::optional<uint8_t> chosen = BoxBits(field, *value, view.value);
        if (!chosen)
            return modeFieldUnreadable;
        bits = *chosen;
    } else {
        uint64_t limit = Limit(field);
        if (*value < 0 || static_cast<uint64_t>(*value) > limit) {
            message = RefusalText(field, limit, *value);
            return modeFieldRefused;
        }
        bits = static_cast<uint64_t>(*value);
    }
    uint64_t mask = FieldMask(field);
    uint64_t whole = (BytesRead(bytes.page, field) & ~mask) | (bits << field.bit & mask);
    BytesWrite(bytes.page, field, whole);
    return modeOk;
}

ModeWriteBack ModeFormWriteBack(const ModePageForm& form, const ModeFormBytes& bytes,
                                const std::function<ModeItemValue(const ModeField&)>& read)
{
    ModeWriteBack outcome;
    for (const ModeField& field : form.fields) {
        if (ModeFieldRead(field, bytes).state != modeFieldEditable)
            continue;
        outcome.result = ModeFieldStore(field, read(field), bytes, outcome.message);
        if (outcome.result != modeOk) {
            outcome.field = &field;
            return outcome;
        }
    }
    return outcome;
}
