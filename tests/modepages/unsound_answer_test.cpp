#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "modepages/mode_forms.h"
#include "modepages/mode_select.h"
#include "modepages/mode_sense.h"
#include "tests/modepages/mode_bus.h"
#include "tests/modepages/mode_items.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A drive whose Mode Sense answers are given bytes (values for every page
// control but 1, mask for 1) and that takes any Mode Select.
class AnsweringDisk : public DiskModel {
public:
    AnsweringDisk() : DiskModel(DiskConfig{}) {}
    Bytes values;
    Bytes mask;

protected:
    bool familyCommand(DiskExchange& exchange) override
    {
        if (exchange.cdb[0] == 0x15)
            return ExchangeReceiveOut(exchange, exchange.cdb[4]).has_value();
        if (exchange.cdb[0] != 0x1A)
            return false;
        const Bytes& bytes = (exchange.cdb[2] >> 6) == 1 ? mask : values;
        ExchangeSendIn(exchange, std::span(bytes).first(std::min<size_t>(bytes.size(), exchange.cdb[4])));
        return true;
    }
};

// Header and a descriptor of the given length, then the pages.
Bytes ModeData(uint8_t descriptorLength, std::vector<Bytes> pages)
{
    Bytes data(4 + size_t{descriptorLength}, 0);
    data[3] = descriptorLength;
    for (const Bytes& page : pages)
        data.insert(data.end(), page.begin(), page.end());
    data[0] = static_cast<uint8_t>(data.size() - 1);
    return data;
}

const Bytes kCaching{0x88, 0x0A, 0x04, 0x21, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
const Bytes kCachingMask{0x88, 0x0A, 0x05, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};

struct Unsound : ModeBus {
    AnsweringDisk* disk = nullptr;

    Unsound()
    {
        auto answering = std::make_unique<AnsweringDisk>();
        disk = answering.get();
        attach(std::move(answering));
    }
    // A sense of page 08h that worked, so that each refusal shows it keeps it.
    void senseGood()
    {
        disk->values = ModeData(8, {kCaching});
        disk->mask = ModeData(8, {kCachingMask});
        ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x08, modeNeedPage, buffers), modeOk);
    }
};

TEST_F(Unsound, AnswersThatAreRefusedLeaveTheHeldDataAsItWas)
{
    struct Case {
        const char* name;
        Bytes values;
        Bytes mask;
        ModeResult result;
    };
    Bytes fourByteDescriptor = ModeData(4, {kCaching});
    const Case cases[] = {
        {"descriptor of 4 bytes", fourByteDescriptor, ModeData(8, {kCachingMask}),
         modeDescriptorRefused},
        {"mask with a descriptor of 4 bytes", ModeData(8, {kCaching}), ModeData(4, {kCachingMask}),
         modeDescriptorRefused},
        {"shorter than a header", {2, 0, 0}, ModeData(8, {kCachingMask}), modeDataShort},
        {"shorter than its descriptor", {7, 0, 0, 8, 0, 0, 0, 0}, ModeData(8, {kCachingMask}), modeDataShort},
        {"nothing at all", {}, {}, modeDataShort},
        {"another page first", ModeData(8, {{0x01, 0x02, 0, 0}, kCaching}), ModeData(8, {kCachingMask}), modePageMissing},
        {"no page", ModeData(8, {}), ModeData(8, {}), modePageMissing},
        {"a page running past the data", ModeData(8, {{0x08, 0x20, 0, 0}}), ModeData(8, {kCachingMask}), modePageMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        senseGood();
        ModeSensed before = buffers.held;
        disk->values = c.values;
        disk->mask = c.mask;
        EXPECT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x08, modeNeedPage, buffers), c.result);
        EXPECT_EQ(buffers.held, before);
        EXPECT_NE(ModeResultText(c.result), nullptr);
    }
}

TEST_F(Unsound, TheHeaderNeedsNoPageAndAllPagesTakeAnyFirstPage)
{
    disk->values = ModeData(8, {});
    disk->mask = ModeData(8, {});
    ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x00, modeNeedHeader, buffers), modeOk);
    EXPECT_TRUE(buffers.held.layout.pages.empty());
    EXPECT_TRUE(ModeCurrentPage(buffers.held).empty());
    EXPECT_EQ(ModeFieldRead(FieldOf(kModeHeaderForm, 1005), ModeFormBytesOf(buffers.held, kModeHeaderForm)).state,
              modeFieldEditable);
    ModeCurrentStep(buffers.held, 1);   // no page to go to
    EXPECT_EQ(buffers.held.current, 0u);

    disk->values = ModeData(0, {{0x01, 0x02, 0, 0}, kCaching});
    ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x3F, modeNeedPage, buffers), modeOk);
    EXPECT_EQ(buffers.held.layout.pages.size(), 2u);
}

TEST_F(Unsound, DataOf256BytesIsHeldTo255AndNotSelected)
{
    // Byte 0 = FFh: one byte more than Mode Sense (6) can bring.
    Bytes page(2 + 241, 0);
    page[0] = 0x08;
    page[1] = 241;
    disk->values = ModeData(8, {page});
    disk->values.push_back(0);
    disk->values[0] = 0xFF;
    disk->mask = ModeData(8, {kCachingMask});
    ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x08, modeNeedPage, buffers), modeOk);
    EXPECT_EQ(buffers.held.layout.end, 255);
    EXPECT_FALSE(buffers.held.layout.whole);
    ASSERT_EQ(buffers.held.layout.pages.size(), 1u);
    ModeSelectList list;
    EXPECT_EQ(ModeSelectPrepare(buffers.held, kDrive, nullptr, nullptr, list).result, modeDataIncomplete);
    EXPECT_EQ(list.length, 0);
}

TEST_F(Unsound, APageShorterThanItsFormShowsOnlyWhatItHas)
{
    // Page 08h with L = 2: bytes 2 and 3 only.
    disk->values = ModeData(8, {{0x08, 0x02, 0x04, 0x21}});
    disk->mask = ModeData(8, {{0x08, 0x02, 0xFF, 0xFF}});
    ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x08, modeNeedPage, buffers), modeOk);
    ModeFormBytes bytes = ModeFormBytesOf(buffers.held, kModePage08h);
    ModeItems items;
    for (const ModeField& field : kModePage08h.fields) {
        bool inPage = field.byte < 4;
        EXPECT_EQ(ModeFieldRead(field, bytes).state, inPage ? modeFieldEditable : modeFieldBlank) << field.id;
        items[field.id] = 99999;   // what a screen might hold beside the page: never asked for
    }
    for (uint16_t id : {1011, 1012, 1013, 1014, 1015, 1001, 1002, 1003})
        items[id] = 1;
    items[1004] = 3;
    items[1005] = 4;
    drive->recorder().clear();
    ModeWriteBack sent = ModePageSelect(status, &handle, kDrive, false, buffers.held, &kModePage08h,
                                        [&](const ModeField& field) -> ModeItemValue { return items.at(field.id); });
    ASSERT_EQ(sent.result, modeOk);
    EXPECT_EQ(drive->recorder().requests().back().dataOut,
              (Bytes{0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x02, 0xFF, 0x34}));
}

TEST_F(Unsound, APageMissingFromTheMaskIsBlank)
{
    disk->values = ModeData(8, {kCaching});
    disk->mask = ModeData(8, {{0x01, 0x02, 0xFF, 0xFF}});
    ASSERT_EQ(ModePageSense(status, &handle, kDrive, 0, 0x08, modeNeedPage, buffers), modeOk);
    ModeFormBytes bytes = ModeFormBytesOf(buffers.held, kModePage08h);
    EXPECT_TRUE(bytes.mask.empty());
    EXPECT_EQ(ModeFieldRead(FieldOf(kModePage08h, 1001), bytes).state, modeFieldBlank);
}

} // namespace
