#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utility/defect_list.h"

namespace {

const std::string kPhysicalColumns =
    "  Defect                    Defect                    Defect                 \n"
    "  Number Cyl  Head Sector   Number Cyl  Head Sector   Number Cyl  Head Sector\n"
    "  ------ ---- ---- ------   ------ ---- ---- ------   ------ ---- ---- ------\n";

struct Descriptor {
    uint32_t cylinder;
    uint8_t head;
    uint32_t sector;
};

// A Read Defect Data (12) answer: header with the list length, then the descriptors.
std::vector<uint8_t> answer12(uint8_t flags, uint32_t listLength, const std::vector<Descriptor>& descriptors)
{
    std::vector<uint8_t> bytes{0, flags, 0, 0, static_cast<uint8_t>(listLength >> 24),
                               static_cast<uint8_t>(listLength >> 16), static_cast<uint8_t>(listLength >> 8),
                               static_cast<uint8_t>(listLength)};
    for (const Descriptor& d : descriptors) {
        bytes.insert(bytes.end(), {static_cast<uint8_t>(d.cylinder >> 16), static_cast<uint8_t>(d.cylinder >> 8),
                                   static_cast<uint8_t>(d.cylinder), d.head, static_cast<uint8_t>(d.sector >> 24),
                                   static_cast<uint8_t>(d.sector >> 16), static_cast<uint8_t>(d.sector >> 8),
                                   static_cast<uint8_t>(d.sector)});
    }
    return bytes;
}

std::string tableOf(const DefectList& list, std::vector<uint32_t>* progress = nullptr)
{
    std::string text;
    EXPECT_EQ(DefectListWrite(
                  list,
                  [&text](std::string_view part) {
                      text += part;
                      return true;
                  },
                  [progress](uint32_t entry) {
                      if (progress != nullptr)
                          progress->push_back(entry);
                  }),
              rcOk);
    return text;
}

TEST(DefectList, FourDescriptorsThreeToALineAndNoLineEndAfterTheLast)
{
    std::vector<uint8_t> bytes = answer12(0x1D, 32, {{1, 2, 3}, {65535, 255, 999999}, {0, 0, 0}, {12, 1, 400}});
    DefectList list = DefectListOf12(bytes);
    EXPECT_EQ(list.total, 4u);
    EXPECT_EQ(list.returned(), 4u);
    EXPECT_EQ(tableOf(list), "Primary Defect List was returned\n"
                             "Grown Defect List was returned\n"
                             "Defect list is in physical sector format\n\n\n" +
                                 kPhysicalColumns +
                                 "      0     1    2      3 "
                                 "      1 65535  255 999999 "
                                 "      2     0    0      0 \n"
                                 "      3    12    1    400 ");
}

TEST(DefectList, WholeCylindersAndOffsetsWidenTheirColumnsOnlyWhenTheyMust)
{
    std::vector<uint8_t> bytes = answer12(0x0C, 24, {{70000, 1, 5}, {0xFFFFFF, 9, 0xFFFFFFFF}, {99999, 0, 1000000}});
    EXPECT_EQ(tableOf(DefectListOf12(bytes)), "Grown Defect List was returned\n"
                                              "Defect list is in bytes from index format\n\n\n"
                                              "  Defect                    Defect                    Defect                 \n"
                                              "  Number Cyl  Head  BFI     Number Cyl  Head  BFI     Number Cyl  Head  BFI  \n"
                                              "  ------ ---- ---- ------   ------ ---- ---- ------   ------ ---- ---- ------\n"
                                              "      0 70000    1      5 "
                                              "      1 16777215    9 4294967295 "
                                              "      2 99999    0 1000000 \n");
}

TEST(DefectList, TheDescriptorsAreBoundedByTheBytesReceivedAndTheTotal)
{
    const std::vector<Descriptor> three = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    struct Case {
        const char* what;
        std::vector<uint8_t> received;
        uint32_t total;
        uint32_t returned;
    };
    std::vector<uint8_t> partial = answer12(0x10, 80, three);
    partial.resize(partial.size() - 3);
    const Case cases[] = {
        {"fewer received than the list holds", answer12(0x10, 80, three), 10, 3},
        {"a descriptor cut short", partial, 10, 2},
        {"more received than the list counts", answer12(0x10, 16, three), 2, 2},
        {"the header alone", answer12(0x10, 0x00080000, {}), 65536, 0},
        {"half a header", {0, 0x10, 0, 0}, 0, 0},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DefectList list = DefectListOf12(c.received);
        EXPECT_EQ(list.total, c.total);
        EXPECT_EQ(list.returned(), c.returned);
        if (c.returned > 0) {
            EXPECT_EQ(list.descriptors.data(), c.received.data() + 8);
        }
    }

    // Read Defect Data (10): a 4-byte header with a 16-bit list length.
    std::vector<uint8_t> ten{0, 0x0D, 0x01, 0x00, 0, 0, 0, 1, 0, 0, 0, 2};
    DefectList list = DefectListOf10(ten);
    EXPECT_EQ(list.flags, 0x0D);
    EXPECT_EQ(list.total, 32u);
    EXPECT_EQ(list.returned(), 1u);
    EXPECT_EQ(list.descriptors.data(), ten.data() + 4);
}

TEST(DefectList, ProgressBeforeEveryTenthAndARefusingSinkStopsTheTable)
{
    std::vector<Descriptor> many(25, Descriptor{1, 1, 1});
    std::vector<uint8_t> bytes = answer12(0x10, 25 * 8, many);
    std::vector<uint32_t> progress;
    std::string text = tableOf(DefectListOf12(bytes), &progress);
    EXPECT_EQ(progress, (std::vector<uint32_t>{0, 10, 20}));
    EXPECT_NE(text.find("     24     1    1      1 "), std::string::npos);

    int parts = 0;
    EXPECT_EQ(DefectListWrite(DefectListOf12(bytes), [&parts](std::string_view) { return ++parts < 2; }), rcFailed);
    EXPECT_EQ(parts, 2);
    EXPECT_EQ(DefectListWrite(DefectListOf12(bytes), [](std::string_view) { return false; }), rcFailed);
}

} // namespace
