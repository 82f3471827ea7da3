#include "forms/remembered_values.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string numbertext(uint32_t value, uint16_t size, NumberFormat format)
{
    char text[16];
    bool narrow = size == 2;
    switch (format) {
    case formatDecimal:
        std::snprintf(text, sizeof text, "%ld",
                      narrow ? static_cast<long>(static_cast<int16_t>(value)) : static_cast<long>(static_cast<int32_t>(value)));
        break;
    case formatUnsigned:
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(narrow ? value & 0xFFFF : value));
        break;
    case formatHex2:
        std::snprintf(text, sizeof text, "0x%02lX", static_cast<unsigned long>(narrow ? value & 0xFFFF : value));
        break;
    case formatHex6:
        std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(narrow ? value & 0xFFFF : value));
        break;
    case formatText:
        return {};
    }
    return text;
}

} // namespace

std::string rememberedtext(OptionStore& store, const Remembered& field, uint16_t maxLength)
{
    if (field.key == nullptr) {
        return {};
    }
    const bool read = field.use != rememberWriteOnly;
    if (field.format == formatText) {
        std::vector<char> buffer(static_cast<size_t>(maxLength) + 1, '\0');
        std::strncpy(buffer.data(), field.defaultText == nullptr ? "" : field.defaultText, maxLength);
        if (read) {
            optiongetdefaulttext(store, field.key, buffer.data(), static_cast<uint16_t>(buffer.size()));
        }
        return buffer.data();
    }
    if (field.size == 2) {
        uint16_t value = static_cast<uint16_t>(field.defaultValue);
        if (read) {
            optiongetdefault(store, field.key, 2, 2, &value);
        }
        return numbertext(value, 2, field.format);
    }
    uint32_t value = field.defaultValue;
    if (read) {
        optiongetdefault(store, field.key, 4, 4, &value);
    }
    return numbertext(value, 4, field.format);
}

int rememberedchoice(OptionStore& store, const Remembered& box)
{
    if (box.key == nullptr) {
        return static_cast<int16_t>(box.defaultValue);
    }
    uint16_t value = static_cast<uint16_t>(box.defaultValue);
    if (box.use != rememberWriteOnly) {
        optiongetdefault(store, box.key, 2, 2, &value);
    }
    return static_cast<int16_t>(value);
}

void rememberedput(OptionStore& store, Screen& screen, const Remembered& remembered, ItemKind kind, uint16_t id)
{
    if (remembered.key == nullptr || remembered.use == rememberReadOnly || itemfind(screen, id, kind) == nullptr) {
        return;
    }
    if (kind == itemSelectionBox) {
        int32_t value = selectionboxvalue(screen, id);
        if (value >= 0) {
            uint16_t choice = static_cast<uint16_t>(value);
            optionput(store, remembered.key, 2, &choice);
        }
    } else if (remembered.format == formatText) {
        const char* text = entryfieldtext(screen, id);
        optionput(store, remembered.key, static_cast<uint16_t>(std::strlen(text) + 1), text);
    } else if (remembered.size == 2) {
        uint16_t value = static_cast<uint16_t>(entryfieldnumber(screen, id));
        optionput(store, remembered.key, 2, &value);
    } else {
        uint32_t value = static_cast<uint32_t>(entryfieldnumber(screen, id));
        optionput(store, remembered.key, 4, &value);
    }
}
