#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "modepages/mode_forms.h"

namespace {

TEST(ModePageTables, TypedCodesChooseTheirEntries)
{
    EXPECT_EQ(ModePageListTyped('8'), 7);
    EXPECT_EQ(ModePageListTyped('c'), 10);
    EXPECT_EQ(ModePageListTyped('C'), 10);
    EXPECT_EQ(ModePageListTyped('/'), 0);
    EXPECT_EQ(ModePageListTyped('p'), 12);
    EXPECT_EQ(ModePageListTyped('x'), std::nullopt);
    ASSERT_EQ(ModePageList().size(), 14u);
    EXPECT_STREQ(ModePageList()[7].text, "Read Caching Parameters              (0x8)");
    EXPECT_EQ(ModePageList()[13].form, nullptr);
    EXPECT_EQ(ModePageList()[7].form->pageCode, 0x08);
}

TEST(ModePageTables, EveryFormHoldsItsFieldsOnceAndItsLabelsInOrder)
{
    for (const ModePageListEntry& entry : ModePageList()) {
        if (entry.form == nullptr)
            continue;
        const ModePageForm& form = *entry.form;
        SCOPED_TRACE(form.helpTopic);
        std::set<uint16_t> ids;
        for (const ModeField& field : form.fields) {
            EXPECT_TRUE(ids.insert(field.id).second) << field.id;
            EXPECT_GE(field.id, 1001);
            EXPECT_LE(field.bit + ModeFieldBits(field), 8u * field.bytes) << field.id;
            EXPECT_LE(field.at.column + field.width, 80) << field.id;
        }
        if (!form.labelOrder.empty()) {
            std::vector<uint8_t> rows(form.labelOrder.begin(), form.labelOrder.end());
            std::sort(rows.begin(), rows.end());
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i], i);
            EXPECT_EQ(rows.size(), form.fields.size());
        }
    }
    // Labels from id 12 in the order they stand on the screen.
    EXPECT_STREQ(kModePage08h.fields[ModeLabelRow(kModePage08h, 5)].label, "WCE");
    EXPECT_STREQ(kModePage08h.fields[ModeLabelRow(kModePage08h, 8)].label, "Demnd Rd Retention Prty");
    EXPECT_STREQ(kModePage08h.fields[ModeLabelRow(kModePage08h, 14)].label, "FSW");
    EXPECT_EQ(kModePage08h.fields[5].id, 1001);
    EXPECT_STREQ(kModePage09h.fields[ModeLabelRow(kModePage09h, 0)].label, "Interface Identifier");
    EXPECT_STREQ(kModePage09h.fields[ModeLabelRow(kModePage09h, 2)].label, "FAST40");
    EXPECT_STREQ(kModePage01h.fields[ModeLabelRow(kModePage01h, 8)].label, "Read Retry Count");
    EXPECT_STREQ(kModePage19h.selectLegend, "Select");
    EXPECT_TRUE(kModePage00h.flags & modeFormRelabel);
}

} // namespace
