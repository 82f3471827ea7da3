#include <gtest/gtest.h>

#include <memory>

#include "forms/screen.h"
#include "modepages/mode_form_items.h"
#include "modepages/mode_forms.h"

namespace {

// Header, block descriptor and one page of the form's code and length;
// every mask bit of the page set or none.
ModeSensed Held(const ModePageForm& form, uint8_t length, uint8_t maskBits)
{
    ModeSensed held;
    const size_t end = 12 + 2 + size_t{length};
    for (ModeBuffer* bytes : {&held.data, &held.mask}) {
        (*bytes)[0] = static_cast<uint8_t>(end - 1);
        (*bytes)[3] = 8;
        (*bytes)[12] = form.pageCode;
        (*bytes)[13] = length;
    }
    for (size_t at = 14; at < end; ++at)
        held.mask[at] = maskBits;
    EXPECT_EQ(ModeLayoutParse(held.data, held.layout), modeOk);
    EXPECT_EQ(ModeLayoutParse(held.mask, held.maskLayout), modeOk);
    return held;
}

std::unique_ptr<Screen> Empty()
{
    ColourSet colours;
    colourdefault(colours);
    return screencreate(colours);
}

TEST(ModeFormItems, ARebuildReplacesTheFieldItemsAndAddsNoSecondSetOfLabels)
{
    struct Case {
        const ModePageForm* form;
        uint8_t length;
    };
    for (const Case& c : {Case{&kModePage08h, 0x12}, Case{&kModePage00h, 0x0E}}) {
        SCOPED_TRACE(c.form->helpTopic);
        std::unique_ptr<Screen> screen = Empty();
        ModeSensed changeable = Held(*c.form, c.length, 0xFF);
        ASSERT_EQ(ModeFormBuild(*screen, *c.form, changeable, false), rcOk);
        // A field each, a label each, "F4" and its meaning.
        const size_t items = 2 * c.form->fields.size() + 2;
        EXPECT_EQ(screen->items.size(), items);
        const ModeField& first = c.form->fields.front();
        EXPECT_NE(itemfind(*screen, first.id, itemSelectionBox), nullptr);
        EXPECT_EQ(screen->focused, itemfind(*screen, first.id, itemSelectionBox));

        ModeSensed fixed = Held(*c.form, c.length, 0x00);
        ASSERT_EQ(ModeFormBuild(*screen, *c.form, fixed, true), rcOk);
        EXPECT_EQ(screen->items.size(), items);
        EXPECT_EQ(itemfind(*screen, first.id, itemSelectionBox), nullptr);
        EXPECT_NE(itemfind(*screen, first.id, itemText), nullptr);
        EXPECT_NE(itemfind(*screen, kModeFirstLabelId, itemText), nullptr);
    }
}

TEST(ModeFormItems, AShortPageHasNoItemsPastItsEndAndItemsReadBackAsEntered)
{
    std::unique_ptr<Screen> screen = Empty();
    ModeSensed held = Held(kModePage08h, 0x0A, 0xFF);
    ASSERT_EQ(ModeFormBuild(*screen, kModePage08h, held, false), rcOk);
    for (const ModeField& field : kModePage08h.fields) {
        const bool past = field.byte + field.bytes > 12;
        EXPECT_EQ(ModeItemRead(*screen, field).has_value(), !past) << field.id;
    }
    ASSERT_EQ(entryfieldsettext(*screen, "99999", 1006), rcOk);
    EXPECT_EQ(ModeItemRead(*screen, kModePage08h.fields[13]), 99999);
}

} // namespace
