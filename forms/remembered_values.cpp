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

std::string rememberedtext(OptionStore& store, const RememberedField& field, uint16_t maxLength)
{
    if (field.key == nullptr) {
        return {};
    }
    if (field.format == formatText) {
        std::vector<char> buffer(static_cast<size_t>(maxLength) + 1, '\0');
        std::strncpy(buffer.data(), field.defaultText == nullptr ? "" : field.defaultText, maxLength);
        optiongetdefaulttext(store, field.key, buffer.data(), static_cast<uint16_t>(buffer.size()));
        return buffer.data();
    }
    if (field.size == 2) {
        uint16_t value = static_cast<uint16_t>(field.defaultValue);
        optiongetdefault(store, field.key, 2, 2, &value);
        return numbertext(value, 2, field.format);
    }
    uint32_t value = field.defaultValue;
    optiongetdefault(store, field.key, 4, 4, &value);
    return numbertext(value, 4, field.format);
}

int rememberedchoice(OptionStore& store, const RememberedBox& box)
{
    if (box.key == nullptr) {
        return 0;
    }
    uint16_t value = box.defaultChoice;
    optiongetdefault(store, box.key, 2, 2, &value);
    return static_cast<int16_t>(value);
}

ScreenStartValues rememberedstart(OptionStore& store, const ScreenDefinition& definition,
                                  std::span<const RememberedField> fields, std::span<const RememberedBox> boxes)
{
    ScreenStartValues values;
    values.fieldText = [&store, &definition, fields](size_t index) {
        return index < fields.size() ? rememberedtext(store, fields[index], definition.fields[index].maxLength)
                                     : std::string();
    };
    values.boxChoice = [&store, boxes](size_t index) {
        return index < boxes.size() ? rememberedchoice(store, boxes[index]) : 0;
    };
    return values;
}

void rememberedsave(OptionStore& store, Screen& screen, const ScreenDefinition& definition,
                    std::span<const RememberedField> fields, std::span<const RememberedBox> boxes)
{
    for (size_t index = 0; index < fields.size() && index < definition.fields.size(); ++index) {
        const RememberedField& field = fields[index];
        uint16_t id = definition.fields[index].id;
        if (field.key == nullptr) {
            continue;
        }
        if (field.format == formatText) {
            if (const char* text = entryfieldtext(screen, id)) {
                optionput(store, field.key, static_cast<uint16_t>(std::strlen(text) + 1), text);
            }
        } else if (field.size == 2) {
            uint16_t value = static_cast<uint16_t>(entryfieldnumber(screen, id));
            optionput(store, field.key, 2, &value);
        } else {
            uint32_t value = static_cast<uint32_t>(entryfieldnumber(screen, id));
            optionput(store, field.key, 4, &value);
        }
    }
    for (size_t index = 0; index < boxes.size() && index < definition.boxes.size(); ++index) {
        int32_t value = selectionboxvalue(screen, definition.boxes[index].definition.id);
        if (boxes[index].key != nullptr && value >= 0) {
            uint16_t choice = static_cast<uint16_t>(value);
            optionput(store, boxes[index].key, 2, &choice);
        }
    }
}
