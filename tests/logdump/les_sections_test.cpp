#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "emulator/family_pages.h"
#include "logdump/les_sections.h"
#include "platform/byte_order.h"
#include "platform/console.h"

namespace {

TargetEntry EntryOf(int16_t driveClass)
{
    TargetEntry entry;
    entry.driveClass = driveClass;
    return entry;
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(LesHexDump, FullAndPartialLinesAndTheLimit)
{
    std::vector<uint8_t> twenty = Bytes("ABCDEFGHIJKLMNOP");
    twenty.insert(twenty.end(), {0x00, 0x1F, 0x20, 0x7E});
    EXPECT_EQ(LesHexDump(twenty), "0000 : 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 : ABCDEFGHIJKLMNOP\n"
                                  "0010 : 00 1F 20 7E                                     : .. ~\n"
                                  "\n");
    EXPECT_EQ(LesHexDump({}), "\n");

    std::vector<uint8_t> many(600);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<uint8_t>(0x30 + i % 10);
    const std::string text = LesHexDump(many);
    EXPECT_EQ(text.size(), 32u * 74 + 1);   // 512 bytes: 32 lines
    EXPECT_EQ(text.substr(31 * 74), "01F0 : 36 37 38 39 30 31 32 33 34 35 36 37 38 39 30 31 : 6789012345678901\n\n");
}

TEST(LesDriveSerial, FieldsAtTheirLengthsWithZeroAndMissingBytesBlank)
{
    std::vector<uint8_t> inquiry(158, 0);
    std::memcpy(&inquiry[8], "ORVANE  DBR-914S", 16);
    std::memcpy(&inquiry[32], "R141BS14096", 11);   // the serial's last byte is zero
    EXPECT_EQ(LesDriveSerial(inquiry), "Drive Serial Number: BS14096 \nVendor ID: ORVANE  \n"
                                       "Product ID: DBR-914S        \nProduct Revision Level: R141\n\n");
    inquiry.resize(36);
    EXPECT_EQ(LesDriveSerial(inquiry), "Drive Serial Number:         \nVendor ID: ORVANE  \n"
                                       "Product ID: DBR-914S        \nProduct Revision Level: R141\n\n");
}

TEST(LesModePages, PagesAsFarAsTheDataReaches)
{
    const std::vector<uint8_t> descriptor{0, 0, 0, 8, 0x05, 0x00, 0x13, 0x88, 0, 0x00, 0x02, 0x00};
    auto withPages = [&descriptor](uint8_t dataLength, std::vector<uint8_t> pages) {
        std::vector<uint8_t> data(descriptor.size() + pages.size());
        std::copy(descriptor.begin(), descriptor.end(), data.begin());
        std::copy(pages.begin(), pages.end(), data.begin() + static_cast<std::ptrdiff_t>(descriptor.size()));
        data[0] = dataLength;
        return data;
    };
    const std::string values = "\nBlock Size = 512\nFile Capacity (Blocks) = 5000\n\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        std::string text;
    };
    const Case cases[] = {
        {"two pages", withPages(19, {0x81, 0x02, 0xAA, 0xBB, 0x08, 0x02, 0x04, 0x00}),
         "header:  13 00 00 08 05 00 13 88 00 00 02 00\nPg 01: 81 02 AA BB \nPg 08: 08 02 04 00 \n" + values},
        {"header and descriptor alone", withPages(11, {}),
         "header:  0B 00 00 08 05 00 13 88 00 00 02 00\n" + values},
        {"a page cut by the data length", withPages(15, {0x08, 0x0A, 0x01, 0x02, 0x03, 0x04}),
         "header:  0F 00 00 08 05 00 13 88 00 00 02 00\nPg 08: 08 0A 01 02 \n" + values},
        {"a page cut by the bytes received", withPages(40, {0x08}),
         "header:  28 00 00 08 05 00 13 88 00 00 02 00\nPg 08: 08 \n" + values},
        {"a subpage: its length in bytes 2 and 3", withPages(23, {0x4A, 0x01, 0x00, 0x02, 0x10, 0x20, 0x1C, 0x02, 0x03, 0x04}),
         "header:  17 00 00 08 05 00 13 88 00 00 02 00\nPg 4A: 4A 01 00 02 10 20 \nPg 1C: 1C 02 03 04 \n" + values},
        {"no block descriptor", {7, 0, 0, 0, 0x08, 0x02, 0x01, 0x02},
         "header:  07 00 00 00\nPg 08: 08 02 01 02 \n\nBlock Size = 0\nFile Capacity (Blocks) = 0\n\n"},
        {"a descriptor cut short", {5, 0, 0, 8, 0x05, 0x00},
         "header:  05 00 00 08 05 00\n\nBlock Size = 0\nFile Capacity (Blocks) = 0\n\n"},
        {"nothing", {}, "header: \n\nBlock Size = 0\nFile Capacity (Blocks) = 0\n\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LesModePages(c.data), c.text) << c.name;
}

const std::string kStatisticsHead = "\n\nDrive Statistics\n----------------\n";
const std::string kRetries = "Write Retry  12 (Prev   9) on 2148683648 sectors\n"
                             "Read  Retry  31 (Prev  27) on 2149883648 sectors\n"
                             "Seek  Retry   4 (Prev   2) on 2151083648 sectors\n"
                             "CSS count = 2147484166 \n"
                             "Spinup time 60/61/62/63/64/65/66/67/68/69 \n";
const std::string kStatistics = kStatisticsHead + kRetries +
                                "RDM   240 available in total 256 (16 used)\n"
                                "Power_On_Hour = 17532:20:34 \n"
                                "Temperature = 38/39/40/41\n";
const std::string kFlyHeights = "Fly Height = 040e/041e/042e/043e/044e/045e/046e/047e/048e/049e \n";
// Offsets from 100 on were not decoded.
const std::string kCutStatistics = kStatisticsHead + kRetries +
                                   "RDM   0 available in total 0 (0 used)\n"
                                   "Power_On_Hour = 0:00:00 \n"
                                   "Temperature =  0/ 0/ 0/ 0\n";

TEST(LesDriveStatistics, ThePageLengthDecidesWhatIsDecoded)
{
    const std::vector<uint8_t> page = FamilyStatisticsPage(FamilyProfileOf(emulatedBerylScsi));
    ASSERT_EQ(page.size(), 179u);
    struct Case {
        const char* name;
        uint16_t pageLength;
        size_t received;
        int16_t driveClass;
        std::string text;
    };
    const Case cases[] = {
        {"the whole page", 175, 179, 14, kStatistics + kFlyHeights},
        {"no fly heights but on class 14", 175, 179, 15, kStatistics},
        {"length FFFFh", 0xFFFF, 179, 14, kStatistics + kFlyHeights},
        {"byte 2 counts", 0x0100, 179, 14, kStatistics + kFlyHeights},
        {"a short length", 100, 179, 14, kCutStatistics + "Fly Height = 0000/0000/0000/0000/0000/0000/0000/0000/0000/0000 \n"},
        {"a short answer", 175, 100, 16, kCutStatistics},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(c.received));
        WriteBe16(&bytes[2], c.pageLength);
        EXPECT_EQ(LesDriveStatistics(bytes, EntryOf(c.driveClass)), c.text) << c.name;
    }
    EXPECT_EQ(LesDriveStatistics({}, EntryOf(15)), kStatisticsHead +
                                                       "Write Retry   0 (Prev   0) on 0 sectors\n"
                                                       "Read  Retry   0 (Prev   0) on 0 sectors\n"
                                                       "Seek  Retry   0 (Prev   0) on 0 sectors\n"
                                                       "CSS count = 0 \n"
                                                       "Spinup time  0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0 \n"
                                                       "RDM   0 available in total 0 (0 used)\n"
                                                       "Power_On_Hour = 0:00:00 \n"
                                                       "Temperature =  0/ 0/ 0/ 0\n");
}

// An internal log entry: time, LBA, cylinder, head and sector, type, then
// DErp, ESta, DErr, SpnS, DrvS, VGA, Cnt, Tp, RWSt.
struct LogEntry {
    uint16_t halfHours;
    uint16_t twentieths;
    uint32_t lba = 0;
    uint16_t cylinder = 0;
    uint16_t headSector = 0;
    uint16_t status = 0;
    std::vector<uint16_t> words = {};
};

std::vector<uint8_t> InternalLog(const std::vector<LogEntry>& entries, uint16_t pointer)
{
    std::vector<uint8_t> page(32 + 32 * entries.size(), 0);
    std::memcpy(page.data(), "ERLG", 4);
    WriteLe16(&page[16], pointer);
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* e = &page[32 + 32 * i];
        const LogEntry& entry = entries[i];
        WriteLe16(e, entry.halfHours);
        WriteLe16(e + 2, entry.twentieths);
        WriteLe32(e + 4, entry.lba);
        WriteLe16(e + 8, entry.cylinder);
        WriteLe16(e + 10, entry.headSector);
        WriteLe16(e + 12, entry.status);
        for (size_t w = 0; w < entry.words.size(); ++w)
            WriteLe16(e + 14 + 2 * w, entry.words[w]);
    }
    return page;
}

const std::string kLogHead = "\r\n <<< Internal Log >>>>>   Ptr=0080 [005] \r\n"
                             "[nnn] hhhh:mm:ss LBA     Cyl   H Sec  DErp ESta DErr RWSt SpnS DrvS VGA  Cnt Tp ST\r\n";

TEST(LesInternalLog, EntriesByTheirTypeUntilALaterOneHasTimeZero)
{
    ConsoleTranscriptClear();
    std::vector<LogEntry> entries = {
        {0, 0, 0x0001F400, 1021, 0x3075, 0x0111, {0x1001, 0x2002, 0x3003, 0x4004, 0x5005, 0x6006, 5, 31, 0x7007}},
        {3, 1239, 0x00A00010, 3063, 0xF0FF, 0x0242, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {4, 0, 0, 0, 0, 0x00FF},
        {5, 20, 0, 0, 0, 0x0055},
        {0, 0, 0x12345, 0, 0, 0x0011},
        {9, 9, 0x12345, 0, 0, 0x0011},
    };
    std::vector<uint8_t> page = InternalLog(entries, 0x80);
    // The previous code's characters in the order of bytes 18, 19, 16, 17 (a zero as a blank); the new code's at 4 to 7.
    uint8_t* change = &page[32 + 2 * 32];
    std::memcpy(change + 16, "\0" "0", 2);
    std::memcpy(change + 18, "T1", 2);
    std::memcpy(change + 4, "T151", 4);
    EXPECT_EQ(LesInternalLog(page, EntryOf(14)),
              kLogHead + "[001] 0000:00:00 001F400 01021 3 117  1001 2002 3003 7007 4004 5005 6006 005 31 0111 RSE\n"
                         "[002] 0001:31:01 0A00010 03063 15 255  0001 0002 0003 0009 0004 0005 0006 007 08 0242 ADR WHE\n"
                         "[003] 0002:00:00 Previous Code: T1 0    New Code: T151 uCHG\n"
                         "[004] 0002:30:01 \n"
                         "=== Log end ===\n");
    EXPECT_EQ(ConsoleTranscript().find("Data may NOT"), std::string::npos);
}

TEST(LesInternalLog, TheClassLimitAndTheBytesReceivedEndTheWalk)
{
    std::vector<LogEntry> entries;
    for (uint16_t i = 0; i < 300; ++i)
        entries.push_back({static_cast<uint16_t>(i + 1), 0, 0, 0, 0, 0x0040});
    const std::vector<uint8_t> page = InternalLog(entries, 0x2580);
    auto last = [](const std::string& text) {
        size_t end = text.rfind("=== Log end ===");
        return text.substr(text.rfind('[', end), 6);
    };
    EXPECT_EQ(last(LesInternalLog(page, EntryOf(14))), "[159] ");
    EXPECT_EQ(last(LesInternalLog(page, EntryOf(15))), "[254] ");
    EXPECT_EQ(last(LesInternalLog(std::span(page).first(5120), EntryOf(16))), "[159] ");
    EXPECT_EQ(last(LesInternalLog(std::span(page).first(5119), EntryOf(16))), "[158] ");
    EXPECT_NE(LesInternalLog(page, EntryOf(15)).find("Ptr=2580 [301]"), std::string::npos);
}

TEST(LesInternalLog, APageWithoutItsSignatureIsDumpedAndPrintedAnyway)
{
    ConsoleTranscriptClear();
    std::vector<uint8_t> page = InternalLog({{1, 0, 0, 0, 0, 0x0012}}, 0x20);
    std::memcpy(page.data(), "ERLX", 4);
    page.resize(200, 0x41);
    const std::string text = LesInternalLog(page, EntryOf(15));
    EXPECT_EQ(ConsoleTranscript(), "Data may NOT contain Log Data. \n");
    // Eight lines of 16 bytes with CR LF, an empty line, then the log as always.
    EXPECT_EQ(text.substr(0, 75), "0000 : 45 52 4C 58 00 00 00 00 00 00 00 00 00 00 00 00 : ERLX............\r\n");
    EXPECT_EQ(text.substr(7 * 75, 75),
              "0070 : 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 : AAAAAAAAAAAAAAAA\r\n");
    EXPECT_EQ(text.substr(8 * 75, 2), "\r\n");
    EXPECT_EQ(text.substr(8 * 75 + 2, 45), "\r\n <<< Internal Log >>>>>   Ptr=0020 [002] \r\n");
    EXPECT_NE(text.find("[001] 0000:30:00 0000000 00000 0 000  "), std::string::npos);

    ConsoleTranscriptClear();
    EXPECT_EQ(LesInternalLog({}, EntryOf(14)), "\r\n\r\n <<< Internal Log >>>>>   Ptr=0000 [001] \r\n"
                                               "[nnn] hhhh:mm:ss LBA     Cyl   H Sec  DErp ESta DErr RWSt SpnS DrvS VGA  Cnt Tp ST\r\n"
                                               "=== Log end ===\n");
    EXPECT_EQ(ConsoleTranscript(), "Data may NOT contain Log Data. \n");
}

} // namespace
