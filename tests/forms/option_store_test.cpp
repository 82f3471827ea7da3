#include <gtest/gtest.h>

#include <cstring>

#include "forms/option_store.h"

namespace {

TEST(OptionStore, GetPutAndDelete)
{
    OptionStore store;
    ASSERT_EQ(optionstoreinit(store), rcOk);
    uint16_t target = 0xAAAA;
    EXPECT_EQ(optionget(store, "TargetID", 2, &target), -1);
    EXPECT_EQ(target, 0xAAAA);

    uint16_t three = 3;
    EXPECT_EQ(optionput(store, "TargetID", 2, &three), 2);
    EXPECT_GE(optionget(store, "TargetID", 2, &target), 0);
    EXPECT_EQ(target, 3);
    EXPECT_EQ(optionget(store, "targetid", 2, &target), -1);   // case matters

    EXPECT_EQ(optiondelete(store, "TargetID"), rcOk);
    EXPECT_EQ(optiondelete(store, "TargetID"), rcFailed);
    EXPECT_EQ(optioncount(store), 0);
}

TEST(OptionStore, SizeChangeReplacesSameSizeOverwritesInPlace)
{
    OptionStore store;
    uint16_t small = 0x1234;
    uint32_t large = 0x89ABCDEF;
    optionput(store, "A", 2, &small);
    optionput(store, "B", 2, &small);
    optionput(store, "A", 2, &small);   // same size: stays where it is
    EXPECT_EQ(store.entries[1].key, "A");
    EXPECT_EQ(optionput(store, "A", 4, &large), 4);
    ASSERT_EQ(optioncount(store), 2);
    EXPECT_EQ(store.entries[0].key, "A");
    EXPECT_EQ(store.entries[0].value, (std::vector<uint8_t>{0xEF, 0xCD, 0xAB, 0x89}));

    uint16_t low = 0;
    optionget(store, "A", 2, &low);   // the low half of a 4-byte value
    EXPECT_EQ(low, 0xCDEF);
}

TEST(OptionStore, ShortValueLeavesTheRestOfTheBuffer)
{
    OptionStore store;
    optionput(store, "FileName", 3, "ab");
    char buffer[8] = "default";
    EXPECT_EQ(optionget(store, "FileName", sizeof buffer, buffer), 3);
    EXPECT_EQ(std::memcmp(buffer, "ab\0ault", 8), 0);
}

TEST(OptionStore, GetDefaultStoresTheDefaultOnce)
{
    OptionStore store;
    uint32_t lba = 0x1000;
    optiongetdefault(store, "ReadLBA", 4, 4, &lba);
    EXPECT_EQ(lba, 0x1000u);
    ASSERT_EQ(optioncount(store), 1);
    uint32_t remembered = 77;
    optionput(store, "ReadLBA", 4, &remembered);
    lba = 0x1000;
    optiongetdefault(store, "ReadLBA", 4, 4, &lba);
    EXPECT_EQ(lba, 77u);
    EXPECT_EQ(optioncount(store), 1);
}

TEST(OptionStore, TextsAreStoredWithTheirNulAndReadBackTerminated)
{
    OptionStore store;
    char name[81] = "IMLST.BIN";
    optiongetdefaulttext(store, "UPDTMicroFile3", name, sizeof name);
    EXPECT_EQ(store.entries[0].value.size(), 10u);

    std::string longer(120, 'x');
    optionput(store, "CSOLogFN3", static_cast<uint16_t>(longer.size() + 1), longer.c_str());
    char small[16] = "csolog3.out";
    optiongetdefaulttext(store, "CSOLogFN3", small, sizeof small);
    EXPECT_EQ(std::string(small), std::string(15, 'x'));

    optionput(store, "NoNul", 4, "abcd");   // a damaged value without its NUL
    char four[4] = "zz";
    optiongetdefaulttext(store, "NoNul", four, sizeof four);
    EXPECT_EQ(std::string(four), "abc");
}

TEST(OptionStore, PerTargetKeysAndOverlongKeys)
{
    OptionStore store;
    uint32_t value = 1;
    for (int target : {3, 12}) {
        char key[kOptionKeyField];
        std::snprintf(key, sizeof key, "CSOMinLBA%1d", target);
        optionput(store, key, 4, &value);
    }
    EXPECT_EQ(store.entries[0].key, "CSOMinLBA12");
    EXPECT_EQ(store.entries[1].key, "CSOMinLBA3");

    std::string overlong(40, 'K');
    optionput(store, overlong, 4, &value);
    EXPECT_EQ(store.entries[0].key, std::string(31, 'K'));
    EXPECT_GE(optionget(store, overlong, 4, &value), 0);
}

} // namespace
