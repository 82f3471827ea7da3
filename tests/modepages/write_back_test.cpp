#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modepages/mode_field.h"
#include "modepages/mode_forms.h"
#include "tests/modepages/mode_items.h"

namespace {

constexpr uint8_t kFill = 0xA5;
constexpr size_t kPageLength = 24;

// A page of 24 bytes filled with A5h, and a mask of the same length.
struct PageBytes {
    std::vector<uint8_t> page;
    std::vector<uint8_t> mask;

    explicit PageBytes(uint8_t code, uint8_t fill = kFill) : page(kPageLength, fill), mask(kPageLength, 0)
    {
        page[0] = mask[0] = code;
        page[1] = mask[1] = kPageLength - 2;
    }
    ModeFormBytes bytes() { return {page, mask}; }
    std::vector<uint8_t> at(size_t byte, size_t count) const
    {
        return std::vector<uint8_t>(page.begin() + byte, page.begin() + byte + count);
    }
};

TEST(ModeWriteBack, EveryKindByMaskAndValue)
{
    struct Case {
        const char* name;
        const ModePageForm& form;
        uint16_t id;
        std::vector<uint8_t> mask;       // at the field's bytes
        int64_t value;                   // the item's value
        ModeFieldState state;
        ModeResult result;
        std::vector<uint8_t> after;      // the field's bytes
        const char* message;
    };
    const Case cases[] = {
        {"bit cleared", kModePage01h, 1001, {0x80}, 0, modeFieldEditable, modeOk, {0x25}, ""},
        {"bit set by any box value", kModePage01h, 1001, {0x80}, 2, modeFieldEditable, modeOk, {0xA5}, ""},
        {"bit not changeable", kModePage01h, 1001, {0x7F}, 0, modeFieldReadOnly, modeOk, {0xA5}, ""},

        {"two bits", kModePage02h, 1007, {0x03}, 2, modeFieldEditable, modeOk, {0xA6}, ""},
        {"two bits, no such entry", kModePage02h, 1007, {0x03}, 4, modeFieldEditable, modeFieldUnreadable, {0xA5}, ""},
        {"two bits, one changeable", kModePage02h, 1007, {0x01}, 2, modeFieldReadOnly, modeOk, {0xA5}, ""},
        {"two bits, none changeable", kModePage02h, 1007, {0x00}, 2, modeFieldReadOnly, modeOk, {0xA5}, ""},

        {"four bits", kModePage08h, 1005, {0x0F}, 15, modeFieldEditable, modeOk, {0xAF}, ""},
        {"four bits over 15", kModePage08h, 1005, {0x0F}, 16, modeFieldEditable, modeFieldRefused, {0xA5},
         "Field Value cannot exceed 15"},
        {"four bits, three changeable", kModePage08h, 1005, {0x07}, 9, modeFieldReadOnly, modeOk, {0xA5}, ""},
        {"four bits, none changeable", kModePage08h, 1005, {0xF0}, 9, modeFieldReadOnly, modeOk, {0xA5}, ""},

        {"one byte", kModePage01h, 1009, {0xFF}, 255, modeFieldEditable, modeOk, {0xFF}, ""},
        {"one byte over 255", kModePage01h, 1009, {0xFF}, 300, modeFieldEditable, modeFieldRefused, {0xA5},
         "Field Value cannot exceed 255,id:1009, value:0000012C"},
        {"one byte negative", kModePage01h, 1009, {0xFF}, -1, modeFieldEditable, modeFieldRefused, {0xA5},
         "Field Value cannot exceed 255,id:1009, value:FFFFFFFF"},
        {"one byte, low four bits changeable", kModePage01h, 1009, {0x0F}, 3, modeFieldReadOnly, modeOk, {0xA5}, ""},
        {"one byte, none changeable", kModePage01h, 1009, {0x00}, 3, modeFieldReadOnly, modeOk, {0xA5}, ""},

        {"two bytes", kModePage0Ch, 1004, {0xFF, 0xFF}, 65535, modeFieldEditable, modeOk, {0xFF, 0xFF}, ""},
        {"two bytes over 65535", kModePage0Ch, 1004, {0xFF, 0xFF}, 70000, modeFieldEditable, modeFieldRefused,
         {0xA5, 0xA5}, "Field Value cannot exceed 65535,id:1004, value:00011170"},
        {"two bytes, low byte changeable", kModePage0Ch, 1004, {0x00, 0xFF}, 7, modeFieldReadOnly, modeOk,
         {0xA5, 0xA5}, ""},
        {"two bytes, none changeable", kModePage0Ch, 1004, {0x00, 0x00}, 7, modeFieldReadOnly, modeOk, {0xA5, 0xA5}, ""},

        {"three bytes", kModePage04h, 1001, {0xFF, 0xFF, 0xFF}, 70000, modeFieldEditable, modeOk, {0x01, 0x11, 0x70}, ""},
        {"three bytes over 16777215", kModePage04h, 1001, {0xFF, 0xFF, 0xFF}, 16777216, modeFieldEditable,
         modeFieldRefused, {0xA5, 0xA5, 0xA5}, "Field Value cannot exceed 16777215,id:1001, value:01000000"},
        {"three bytes, two changeable", kModePage04h, 1001, {0xFF, 0xFF, 0x00}, 1, modeFieldReadOnly, modeOk,
         {0xA5, 0xA5, 0xA5}, ""},
        {"three bytes, none changeable", kModePage04h, 1001, {0, 0, 0}, 1, modeFieldReadOnly, modeOk,
         {0xA5, 0xA5, 0xA5}, ""},

        // Method 5 as sensed: entries 0h 3h 4h 6h Fh, and 5h of its own.
        {"method Fh", kModePage1Ch, 1006, {0x0F}, 4, modeFieldEditable, modeOk, {0xAF}, ""},
        {"method kept by its own entry", kModePage1Ch, 1006, {0x0F}, 5, modeFieldEditable, modeOk, {0xA5}, ""},
        {"method, no such entry", kModePage1Ch, 1006, {0x0F}, 6, modeFieldEditable, modeFieldUnreadable, {0xA5}, ""},
        {"method, three bits changeable", kModePage1Ch, 1006, {0x07}, 4, modeFieldReadOnly, modeOk, {0xA5}, ""},
        {"method, none changeable", kModePage1Ch, 1006, {0x00}, 4, modeFieldReadOnly, modeOk, {0xA5}, ""},

        // The header's numbers go back whatever the mask says.
        {"block count", kModeHeaderForm, 1004, {0, 0, 0, 0}, 4294967295, modeFieldEditable, modeOk,
         {0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"block count over 32 bits", kModeHeaderForm, 1004, {0, 0, 0, 0}, 4294967296, modeFieldEditable,
         modeFieldRefused, {0xA5, 0xA5, 0xA5, 0xA5}, "Field Value cannot exceed 4294967295,id:1004, value:100000000"},
        {"block length over 24 bits", kModeHeaderForm, 1005, {0, 0, 0}, 16777216, modeFieldEditable, modeFieldRefused,
         {0xA5, 0xA5, 0xA5}, "Field Value cannot exceed 16777215,id:1005, value:01000000"},
        {"medium type", kModeHeaderForm, 1001, {0xFF}, 7, modeFieldReadOnly, modeOk, {0x16}, ""},   // as held
        {"write protect", kModeHeaderForm, 1002, {0xFF}, 0, modeFieldReadOnly, modeOk, {0xA5}, ""},
        {"hexadecimal text", kModePage0Ch, 1009, std::vector<uint8_t>(8, 0xFF), 0, modeFieldReadOnly, modeOk,
         std::vector<uint8_t>(8, 0xA5), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModeField& field = FieldOf(c.form, c.id);
        PageBytes bytes(c.form.pageCode);
        std::copy(c.mask.begin(), c.mask.end(), bytes.mask.begin() + field.byte);
        EXPECT_EQ(ModeFieldRead(field, bytes.bytes()).state, c.state);
        std::string message;
        EXPECT_EQ(ModeFieldStore(field, c.value, bytes.bytes(), message), c.result);
        EXPECT_EQ(bytes.at(field.byte, c.after.size()), c.after);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(bytes.at(0, field.byte), PageBytes(c.form.pageCode).at(0, field.byte));   // nothing else moved
    }
}

TEST(ModeWriteBack, ShownValuesAndTexts)
{
    PageBytes geometry(0x04, 0);
    geometry.page[2] = 0x00, geometry.page[3] = 0x0F, geometry.page[4] = 0xA0;
    geometry.page[17] = 0x02;
    const ModeField& cylinders = FieldOf(kModePage04h, 1001);
    EXPECT_EQ(ModeFieldText(cylinders, ModeFieldRead(cylinders, geometry.bytes()).value), "4000");
    EXPECT_EQ(ModeFieldText(FieldOf(kModePage04h, 1009), 2), "10b");

    PageBytes caching(0x08, 0);
    caching.page[3] = 0x21;
    caching.page[14] = 0x02;
    caching.mask[14] = caching.mask[15] = 0xFF;
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1004), caching.bytes()).value, 2u);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1005), caching.bytes()).value, 1u);
    ModeFieldView segment = ModeFieldRead(FieldOf(kModePage08h, 1019), caching.bytes());
    EXPECT_EQ(segment.state, modeFieldEditable);
    EXPECT_EQ(ModeFieldText(FieldOf(kModePage08h, 1019), segment.value), "512");

    PageBytes exceptions(0x1C, 0);
    exceptions.page[4] = 0x00, exceptions.page[6] = 0x17, exceptions.page[7] = 0x70;
    EXPECT_EQ(ModeFieldText(FieldOf(kModePage1Ch, 1007), ModeFieldRead(FieldOf(kModePage1Ch, 1007),
                                                                        exceptions.bytes()).value),
              "0x00001770h");
    EXPECT_EQ(ModeFieldText(FieldOf(kModePage1Ch, 1006), 2), "2");
    EXPECT_EQ(ModeFieldText(FieldOf(kModePage1Ch, 1006), 15), "F");
    PageBytes notch(0x0C, 0);
    notch.page[22] = 0x10, notch.page[23] = 0x08;
    EXPECT_EQ(ModeFieldText(FieldOf(kModePage0Ch, 1009), ModeFieldRead(FieldOf(kModePage0Ch, 1009),
                                                                        notch.bytes()).value),
              "0x0000000000001008");
}

TEST(ModeWriteBack, BoxesOfBitsAndMethods)
{
    ModeBox bit = ModeFieldBox(FieldOf(kModePage01h, 1001), 1);
    EXPECT_EQ(bit.shape.columnWidth, 2);
    ASSERT_EQ(bit.entries.size(), 2u);
    EXPECT_EQ(bit.entries[1].text, "1");
    EXPECT_EQ(bit.current, 1u);

    ModeBox twoBits = ModeFieldBox(FieldOf(kModePage02h, 1007), 3);
    EXPECT_EQ(twoBits.shape.visibleRows, 2);
    EXPECT_EQ(twoBits.entries[3].text, "11b");
    EXPECT_EQ(twoBits.current, 3u);

    ModeBox method = ModeFieldBox(FieldOf(kModePage1Ch, 1006), 6);
    std::vector<std::string> texts;
    for (const ModeBoxEntry& entry : method.entries)
        texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0h", "3h", "4h", "6h", "Fh"}));
    EXPECT_EQ(method.current, 3u);
    EXPECT_EQ(method.shape.visibleColumns, 5);

    ModeBox other = ModeFieldBox(FieldOf(kModePage1Ch, 1006), 2);
    ASSERT_EQ(other.entries.size(), 6u);
    EXPECT_EQ(other.entries[5].text, "2h");
    EXPECT_EQ(other.current, 5u);
    EXPECT_TRUE(ModeFieldBox(FieldOf(kModePage1Ch, 1007), 0).entries.empty());
}

TEST(ModeWriteBack, AFormGoesBackWithItsEditsAndStopsAtTheFirstRefusal)
{
    // Both retention priorities from 21h to 34h, everything else as sensed.
    PageBytes caching(0x08, 0);
    caching.page[3] = 0x21;
    std::fill(caching.mask.begin() + 2, caching.mask.end(), 0xFF);
    ModeItems items = ItemsAsSensed(kModePage08h, caching.bytes());
    items[1004] = 3;
    items[1005] = 4;
    std::vector<uint8_t> before = caching.page;
    std::vector<uint16_t> asked;
    auto read = [&](const ModeField& field) -> ModeItemValue {
        asked.push_back(field.id);
        return items[field.id];
    };
    ModeWriteBack done = ModeFormWriteBack(kModePage08h, caching.bytes(), read);
    EXPECT_EQ(done.result, modeOk);
    before[3] = 0x34;
    EXPECT_EQ(caching.page, before);
    EXPECT_EQ(asked.front(), 1011);   // the fields' own order
    EXPECT_EQ(asked.size(), kModePage08h.fields.size());

    // 16 as a priority: refused at that field, the ones after it never asked.
    items[1005] = 16;
    asked.clear();
    done = ModeFormWriteBack(kModePage08h, caching.bytes(), read);
    EXPECT_EQ(done.result, modeFieldRefused);
    ASSERT_NE(done.field, nullptr);
    EXPECT_EQ(done.field->id, 1005);
    EXPECT_EQ(done.message, "Field Value cannot exceed 15");
    EXPECT_EQ(asked.back(), 1005);
}

TEST(ModeWriteBack, FieldsPastThePageOrTheMaskPageAreBlank)
{
    // The short caching page (L = 0Ah) under a full form: bytes 12 on do not exist.
    PageBytes caching(0x08, 0);
    caching.page.resize(12);
    caching.page[1] = 0x0A;
    std::fill(caching.mask.begin() + 2, caching.mask.end(), 0xFF);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1009), caching.bytes()).state, modeFieldEditable);
    for (uint16_t id : {1016, 1017, 1018, 1010, 1019, 1020})
        EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, id), caching.bytes()).state, modeFieldBlank) << id;
    std::string message;
    EXPECT_EQ(ModeFieldStore(FieldOf(kModePage08h, 1019), 99999, caching.bytes(), message), modeOk);
    EXPECT_EQ(message, "");

    // A mask page shorter than the data's page.
    PageBytes exceptions(0x1C, 0);
    exceptions.mask.resize(3);
    exceptions.mask[2] = 0xFF;
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage1Ch, 1001), exceptions.bytes()).state, modeFieldEditable);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage1Ch, 1006), exceptions.bytes()).state, modeFieldBlank);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage1Ch, 1007), exceptions.bytes()).state, modeFieldReadOnly);
    // No mask page at all.
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage1Ch, 1001), {exceptions.page, {}}).state, modeFieldBlank);
}

} // namespace
