#include <gtest/gtest.h>

#include "modepages/mode_field.h"
#include "modepages/mode_forms.h"
#include "modepages/mode_select.h"
#include "modepages/mode_sense.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "tests/iscsi/tgtd_lun_fixture.h"

namespace {

constexpr uint8_t kTarget = 3;

// The mode page engine against the second tgtd LUN at ID 3.
struct TgtdModePages : TgtdLunTest {
    ScsiStatus status;
    ModeBuffers buffers;

    void SetUp() override { startlun(kTarget, 2); }
    ModeResult sense(uint8_t control, const ModePageForm& form)
    {
        return ModePageSense(status, &adapter, kTarget, control, form.pageCode, modeNeedPage, buffers);
    }
    ModeFieldView wce() { return ModeFieldRead(kModePage08h.fields[5], ModeFormBytesOf(buffers.held, kModePage08h)); }
    // F4 with WCE set as given and every other item as sensed.
    ModeResult selectWce(uint64_t on)
    {
        ModeFormBytes bytes = ModeFormBytesOf(buffers.held, kModePage08h);
        auto read = [&](const ModeField& field) -> ModeItemValue {
            return field.id == 1001 ? on : ModeFieldRead(field, bytes).value;
        };
        return ModePageSelect(status, &adapter, kTarget, false, buffers.held, &kModePage08h, read).result;
    }
};

TEST_F(TgtdModePages, WriteCacheToggledAndRestored)
{
    ASSERT_EQ(sense(0, kModePage08h), modeOk);
    EXPECT_EQ(status.hostStatus, hostDataOverUnderrun);   // fewer bytes than asked, accepted
    ModeSensed sensed = buffers.held;
    ModeFieldView before = wce();
    ASSERT_EQ(before.state, modeFieldEditable);
    ASSERT_EQ(kModePage08h.fields[5].id, 1001);

    ASSERT_EQ(selectWce(1 - before.value), modeOk);
    ASSERT_EQ(sense(0, kModePage08h), modeOk);
    EXPECT_EQ(wce().value, 1 - before.value);

    ASSERT_EQ(selectWce(before.value), modeOk);
    ASSERT_EQ(sense(0, kModePage08h), modeOk);
    EXPECT_EQ(buffers.held.data, sensed.data);
}

TEST_F(TgtdModePages, SavedValuesAreRefusedAndTheVendorPageHasNoFields)
{
    ASSERT_EQ(sense(0, kModePage08h), modeOk);
    ModeSensed sensed = buffers.held;
    EXPECT_EQ(sense(3, kModePage08h), modeSenseFailed);
    EXPECT_EQ(status.sense[2] & 0x0F, 0x05);
    EXPECT_EQ(status.sense[12], 0x39);
    EXPECT_EQ(status.sense[13], 0x00);
    EXPECT_EQ(buffers.held, sensed);

    ASSERT_EQ(sense(0, kModePage00h), modeOk);
    ModeFormBytes bytes = ModeFormBytesOf(buffers.held, kModePage00h);
    EXPECT_EQ(bytes.page.size(), 2u);
    for (const ModeField& field : kModePage00h.fields)
        EXPECT_EQ(ModeFieldRead(field, bytes).state, modeFieldBlank) << field.id;
}

} // namespace
