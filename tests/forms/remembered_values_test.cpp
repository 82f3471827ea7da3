#include "forms/event.h"
#include "forms/remembered_values.h"
#include "forms_fixture.h"

namespace {

constexpr char kYesNo[][4] = {"YES", "NO"};
constexpr FormItem kItems[] = {
    formfield(0, 40, 8, 2, 1, fieldNumeric, {.key = "TargetID"}),
    formfield(1, 40, 10, 9, 8, fieldNumeric, {.key = "SeekLBA", .size = 4, .format = formatHex6, .defaultValue = 0x1234}),
    formfield(2, 40, 12, 9, 8, fieldNumeric, {.key = "VerifyLength", .format = formatUnsigned, .defaultValue = 255}),
    formfield(3, 40, 14, 12, 12, fieldText, {.key = "DataFile", .format = formatText, .defaultText = "DATA.BIN"}),
    formfield(4, 40, 16, 5, 4, fieldNumeric),
    formbox(0, 40, 18, 3, kOneOfTwo, kYesNo, {.key = "PreFetchImmed", .defaultValue = 1}),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kForm = {kSections, nullptr};

struct RememberedValues : FormsTest {
    OptionStore store;
    void SetUp() override
    {
        FormsTest::SetUp();
        ASSERT_EQ(optionstoreinit(store), rcOk);
    }
};

TEST_F(RememberedValues, DefaultsAreShownAndKeptThenTheFormsValuesAreStoredBack)
{
    uint16_t target = 5;
    optionput(store, "TargetID", 2, &target);
    std::unique_ptr<Screen> screen = screenbuild(kForm, &store);
    ASSERT_NE(screen, nullptr);
    screendraw(*screen, true);
    EXPECT_EQ(cells(8, 40, 2), "5 ");
    EXPECT_EQ(cells(10, 40, 9), "0x001234 ");
    EXPECT_EQ(cells(12, 40, 9), "255      ");
    EXPECT_EQ(cells(14, 40, 12), "DATA.BIN    ");
    EXPECT_EQ(cells(16, 40, 5), "     ");
    EXPECT_EQ(cells(18, 40, 3), "NO ");
    // Missing keys were stored with their defaults, in the order the form asked for them.
    uint32_t lba = 0;
    EXPECT_EQ(optionget(store, "SeekLBA", 4, &lba), 4);
    EXPECT_EQ(lba, 0x1234u);
    EXPECT_EQ(optioncount(store), 5);

    keysscript(console, "7<Tab><End><BS><BS>ff<Tab>0x10<Tab><CtrlBS>A.TXT<Tab>99<Tab> <F3>");
    EventRecord event;
    do {
        screengetevent(event, *screen);
    } while (event.key != eventF3);
    screensave(store, *screen, kForm);
    screendestroy(screen);

    struct Stored {
        const char* key;
        uint32_t value;
    };
    for (const Stored& s : {Stored{"TargetID", 7}, Stored{"SeekLBA", 0x12ff}, Stored{"VerifyLength", 16},
                            Stored{"PreFetchImmed", 0}}) {
        uint32_t value = 0;
        EXPECT_GT(optionget(store, s.key, 4, &value), 0) << s.key;
        EXPECT_EQ(value, s.value) << s.key;
    }
    char file[13] = {};
    EXPECT_EQ(optionget(store, "DataFile", sizeof file, file), 6);
    EXPECT_STREQ(file, "A.TXT");
    EXPECT_EQ(optioncount(store), 5);
}

TEST_F(RememberedValues, ARememberedTextLongerThanTheFieldIsCut)
{
    const char longName[] = "A-VERY-LONG-FILE-NAME.BIN";
    optionput(store, "DataFile", sizeof longName, longName);
    EXPECT_EQ(rememberedtext(store, kItems[3].remembered, 12), "A-VERY-LONG-");
    int16_t negative = -3;
    optionput(store, "TargetID", 2, &negative);
    EXPECT_EQ(rememberedtext(store, kItems[0].remembered, 1), "-3");
}

} // namespace
