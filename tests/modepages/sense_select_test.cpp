#include <gtest/gtest.h>

#include <vector>

#include "modepages/mode_forms.h"
#include "modepages/mode_generic.h"
#include "modepages/mode_select.h"
#include "modepages/mode_sense.h"
#include "platform/result_code.h"
#include "tests/modepages/mode_bus.h"
#include "tests/modepages/mode_items.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct ModeEngine : ModeBus {

    ModeResult sense(const ModePageForm& form, uint8_t control = 0)
    {
        ModeSenseNeed need = (form.flags & modeFormHeader) ? modeNeedHeader : modeNeedPage;
        return ModePageSense(status, &handle, kDrive, control, form.pageCode, need, buffers);
    }
    ModeFormBytes bytes(const ModePageForm& form) { return ModeFormBytesOf(buffers.held, form); }
    // F4 on the form with these items, to the drive the data came from.
    ModeWriteBack select(const ModePageForm* form, const ModeItems& items, bool save)
    {
        return ModePageSelect(status, &handle, kDrive, save, buffers.held, form,
                              [&](const ModeField& field) -> ModeItemValue { return items.at(field.id); });
    }
    // The current page as the drive holds it now.
    Bytes page(uint8_t control, uint8_t code)
    {
        Bytes data(255);
        EXPECT_EQ(ScsiModeSense6(status, &handle, kDrive, control, code, 255, data), rcOk);
        size_t at = 4 + data[3];
        return Bytes(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + 2 + data[at + 1]));
    }
    const RecordedRequest& last() const { return drive->recorder().requests().back(); }
    Bytes heldBytes(size_t from, size_t to) const
    {
        return Bytes(buffers.held.data.begin() + static_cast<long>(from), buffers.held.data.begin() + static_cast<long>(to));
    }
};

TEST_F(ModeEngine, CachingPageSensedEditedAndSelected)
{
    standard();
    ASSERT_EQ(sense(kModePage08h), modeOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x1A, 0x00, 0x08, 0x00, 0xFF, 0x00}, {0x1A, 0x00, 0x48, 0x00, 0xFF, 0x00}}));
    const ModeSensed& held = buffers.held;
    EXPECT_TRUE(held.sensed);
    EXPECT_EQ(held.layout.end, 24);
    EXPECT_EQ(held.layout.pagesStart, 12);
    EXPECT_TRUE(held.layout.whole);
    EXPECT_EQ(held.layout.pages, (std::vector<ModeDirectoryEntry>{{0x08, 12, 12}}));
    EXPECT_EQ(held.data[12], 0x08);   // PS cleared as held

    // WCE changeable, the rest of byte 2 and byte 3 fixed; the short page has no byte 12 on.
    ModeFormBytes form = bytes(kModePage08h);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1001), form).state, modeFieldEditable);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1002), form).state, modeFieldReadOnly);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1006), form).state, modeFieldEditable);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1019), form).state, modeFieldBlank);

    ModeItems items = ItemsAsSensed(kModePage08h, form);
    items[1001] = 0;
    drive->recorder().clear();
    Bytes sensed = heldBytes(0, 24);
    ModeWriteBack sent = select(&kModePage08h, items, false);
    ASSERT_EQ(sent.result, modeOk);
    EXPECT_EQ(last().cdb, (Bytes{0x15, 0x10, 0x00, 0x00, 24, 0x00}));
    Bytes list = sensed;
    list[0] = 0;
    list[14] &= ~0x04;
    EXPECT_EQ(last().dataOut, list);
    EXPECT_EQ(heldBytes(0, 24), sensed);   // byte 0 and the edit only in what was sent
    EXPECT_EQ(page(0, 0x08)[2], 0x00);
    EXPECT_EQ(page(3, 0x08)[2], 0x04);
}

TEST_F(ModeEngine, ASavedSelectSurvivesPowerOnAndAnUnsavedOneDoesNot)
{
    family(emulatedBerylScsi);
    ASSERT_EQ(sense(kModePage04h), modeOk);
    ModeItems items = ItemsAsSensed(kModePage04h, bytes(kModePage04h));
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage04h, 1001), bytes(kModePage04h)).state, modeFieldEditable);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage04h, 1002), bytes(kModePage04h)).state, modeFieldReadOnly);
    items[1001] = 70000;
    drive->recorder().clear();
    ASSERT_EQ(select(&kModePage04h, items, true).result, modeOk);
    EXPECT_EQ(last().cdb, (Bytes{0x15, 0x11, 0x00, 0x00, 36, 0x00}));
    EXPECT_EQ(Bytes(last().dataOut.begin() + 14, last().dataOut.begin() + 17), (Bytes{0x01, 0x11, 0x70}));

    items[1001] = 5000;
    ASSERT_EQ(select(&kModePage04h, items, false).result, modeOk);
    EXPECT_EQ(last().cdb[1], 0x10);
    drive->disk().powerOn();
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDrive), rcCommandError);
    drive->recorder().clear();
    ASSERT_EQ(sense(kModePage04h, 3), modeOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x1A, 0x00, 0xC4, 0x00, 0xFF, 0x00}, {0x1A, 0x00, 0x44, 0x00, 0xFF, 0x00}}));
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage04h, 1001), bytes(kModePage04h)).value, 70000u);
}

TEST_F(ModeEngine, AValueOverItsLimitSendsNothing)
{
    family(emulatedGarnetFcal);
    ASSERT_EQ(sense(kModePage0Ch), modeOk);
    ModeItems items = ItemsAsSensed(kModePage0Ch, bytes(kModePage0Ch));
    items[1004] = 70000;
    drive->recorder().clear();
    ModeWriteBack refused = select(&kModePage0Ch, items, false);
    EXPECT_EQ(refused.result, modeFieldRefused);
    EXPECT_EQ(refused.message, "Field Value cannot exceed 65535,id:1004, value:00011170");
    EXPECT_TRUE(drive->recorder().requests().empty());
}

TEST_F(ModeEngine, TheReportingMethodGoesBackAsChosenOrAsSensed)
{
    family(emulatedOnyxFcal);   // method 2: not in the box's list
    ASSERT_EQ(sense(kModePage1Ch), modeOk);
    const ModeField& method = FieldOf(kModePage1Ch, 1006);
    ModeFieldView view = ModeFieldRead(method, bytes(kModePage1Ch));
    EXPECT_EQ(view.state, modeFieldEditable);
    ModeBox box = ModeFieldBox(method, view.value);
    EXPECT_EQ(box.entries[box.current].text, "2h");
    ModeItems items = ItemsAsSensed(kModePage1Ch, bytes(kModePage1Ch));
    items[1001] = 1;   // PERF
    ASSERT_EQ(select(&kModePage1Ch, items, false).result, modeOk);
    EXPECT_EQ(last().dataOut[14], 0x80);
    EXPECT_EQ(last().dataOut[15], 0x02);

    items[1006] = 4;   // "Fh"
    ASSERT_EQ(select(&kModePage1Ch, items, false).result, modeOk);
    EXPECT_EQ(last().dataOut[15], 0x0F);
    EXPECT_EQ(page(0, 0x1C)[3], 0x0F);
}

TEST_F(ModeEngine, HeaderOfADriveWithoutBlockDescriptor)
{
    DiskConfig config;
    config.modeBlockDescriptor = false;
    standard(config);
    ASSERT_EQ(sense(kModeHeaderForm), modeOk);
    EXPECT_EQ(cdbs().front(), (Bytes{0x1A, 0x00, 0x00, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(buffers.held.layout.pagesStart, 4);
    ModeFormBytes form = bytes(kModeHeaderForm);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModeHeaderForm, 1001), form).state, modeFieldReadOnly);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModeHeaderForm, 1003), form).state, modeFieldReadOnly);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModeHeaderForm, 1004), form).state, modeFieldBlank);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModeHeaderForm, 1005), form).state, modeFieldBlank);
    // The vendor page right after the header; the page form reads it from there.
    ASSERT_EQ(sense(kModePage00h), modeOk);
    EXPECT_EQ(buffers.held.layout.pages.front().offset, 4);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage00h, 1102), bytes(kModePage00h)).state, modeFieldEditable);
    ModeItems items = ItemsAsSensed(kModePage00h, bytes(kModePage00h));
    items[1102] = 0x42;
    ASSERT_EQ(select(&kModePage00h, items, false).result, modeOk);
    EXPECT_EQ(last().dataOut.size(), 20u);
    EXPECT_EQ(last().dataOut[3], 0);
    EXPECT_EQ(last().dataOut[4 + 12], 0x42);
}

TEST_F(ModeEngine, HeaderNumbersOfABlockDescriptor)
{
    DiskConfig config;
    config.blockCount = 4096;
    standard(config);
    ASSERT_EQ(sense(kModeHeaderForm), modeOk);
    ModeFormBytes form = bytes(kModeHeaderForm);
    ModeFieldView count = ModeFieldRead(FieldOf(kModeHeaderForm, 1004), form);
    EXPECT_EQ(count.state, modeFieldEditable);
    EXPECT_EQ(count.value, 4096u);
    EXPECT_EQ(ModeFieldRead(FieldOf(kModeHeaderForm, 1005), form).value, 512u);
    ModeItems items = ItemsAsSensed(kModeHeaderForm, form);
    items[1004] = 2048;
    drive->recorder().clear();
    ASSERT_EQ(select(&kModeHeaderForm, items, false).result, modeOk);
    EXPECT_EQ(Bytes(last().dataOut.begin(), last().dataOut.begin() + 12),
              (Bytes{0, 0, 0, 8, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02, 0x00}));
    EXPECT_EQ(last().dataOut.size(), buffers.held.layout.end);
}

TEST_F(ModeEngine, AllPagesWalkedAndOneByteStored)
{
    family(emulatedGarnetScsi);
    ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x3F, modeNeedPage, buffers), modeOk);
    ModeSensed& held = buffers.held;
    std::vector<uint8_t> codes;
    for (const ModeDirectoryEntry& page : held.layout.pages)
        codes.push_back(page.code);
    EXPECT_EQ(codes, (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x07, 0x08, 0x09, 0x0A, 0x0C, 0x1C, 0x00}));
    ModeCurrentStep(held, -1);
    EXPECT_EQ(ModeCurrentPage(held)[0], 0x00);
    ModeCurrentStep(held, 1);
    ModeCurrentStep(held, 1);
    EXPECT_EQ(ModeCurrentPage(held)[0], 0x02);

    // Page 02h: the read buffer full ratio.
    std::string message;
    EXPECT_EQ(ModeGenericStore(held, 2, 300, message), modeFieldRefused);
    EXPECT_EQ(message, "Field Value cannot exceed 255,id:16, value:0000012C");
    EXPECT_EQ(ModeGenericStore(held, 1, 0x10, message), modeFieldRefused);
    EXPECT_EQ(message, "The page length cannot be changed");
    EXPECT_EQ(ModeGenericStore(held, 1, 0x0E, message), modeOk);
    EXPECT_EQ(ModeGenericStore(held, 2, 0x40, message), modeOk);
    EXPECT_EQ(ModeGenericFieldId(held.layout, 12), 2);
    drive->recorder().clear();
    ASSERT_EQ(ModePageSelect(status, &handle, kDrive, false, held, nullptr, {}).result, modeOk);
    EXPECT_EQ(last().cdb, (Bytes{0x15, 0x10, 0x00, 0x00, held.layout.end, 0x00}));
    Bytes list(held.data.begin(), held.data.begin() + held.layout.end);
    list[0] = 0;
    EXPECT_EQ(last().dataOut, list);
    EXPECT_EQ(page(0, 0x02)[2], 0x40);
}

TEST_F(ModeEngine, DataCutAt255BytesIsShownButNotSelected)
{
    family(emulatedJasperFcal);
    ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x3F, modeNeedPage, buffers), modeOk);
    const ModeLayout& layout = buffers.held.layout;
    EXPECT_EQ(layout.end, 255);
    EXPECT_FALSE(layout.whole);
    EXPECT_EQ(layout.pages.back().code, 0x1C);
    drive->recorder().clear();
    EXPECT_EQ(ModePageSelect(status, &handle, kDrive, false, buffers.held, nullptr, {}).result, modeDataIncomplete);
    EXPECT_TRUE(drive->recorder().requests().empty());
}

TEST_F(ModeEngine, AFailedRepeatedSenseKeepsWhatWasHeld)
{
    family(emulatedGarnetFcal);
    ASSERT_EQ(sense(kModePage0Ch), modeOk);
    buffers.held.current = 0;
    ModeSensed before = buffers.held;
    EXPECT_EQ(sense(kModePage0Ch, 3), modeSenseFailed);   // not saveable
    EXPECT_EQ(status.sense[2], 0x05);
    EXPECT_EQ(status.sense[12], 0x39);
    EXPECT_EQ(buffers.held, before);
    EXPECT_EQ(ModeOperationName(modeSenseFailed), std::string("ModeSense"));

    EXPECT_EQ(sense(kModePage08h), modeOk);
    EXPECT_EQ(buffers.held.layout.pages.front().code, 0x08);
    ModeSenseUndo(buffers);   // its form could not be built
    EXPECT_EQ(buffers.held, before);
}

TEST_F(ModeEngine, APageCodeAbove3FhSendsNothing)
{
    standard();
    EXPECT_EQ(ModePageSense(status, &handle, kDrive, 0, 64, modeNeedPage, buffers), modePageCodeRefused);
    EXPECT_TRUE(drive->recorder().requests().empty());
    EXPECT_FALSE(buffers.held.sensed);
    EXPECT_STREQ(ModeResultText(modePageCodeRefused), "Page code cannot exceed 0x3F");
}

TEST_F(ModeEngine, SelectRefusedAfterTheTargetChangedUntilTheNextSense)
{
    standard();
    ASSERT_EQ(sense(kModePage08h), modeOk);
    ModeItems items = ItemsAsSensed(kModePage08h, bytes(kModePage08h));
    ModeSelectList list;
    drive->recorder().clear();
    EXPECT_EQ(ModeSelectPrepare(buffers.held, 0, &kModePage08h, nullptr, list).result, modeTargetChanged);
    EXPECT_EQ(ModePageSelect(status, &handle, 0, false, buffers.held, &kModePage08h, nullptr).result,
              modeTargetChanged);
    EXPECT_TRUE(drive->recorder().requests().empty());
    EXPECT_EQ(select(&kModePage08h, items, false).result, modeOk);
    EXPECT_EQ(ModeSelectPrepare(ModeSensed{}, kDrive, nullptr, nullptr, list).result, modeNotSensed);
}

} // namespace
