#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/utility/drive_utility_fixture.h"
#include "utility/read_defect_data.h"

namespace {

const std::string kPhysicalHead =
    "Primary Defect List was returned\r\n"
    "Defect list is in physical sector format\r\n\r\n\r\n"
    "  Defect                    Defect                    Defect                 \r\n"
    "  Number Cyl  Head Sector   Number Cyl  Head Sector   Number Cyl  Head Sector\r\n"
    "  ------ ---- ---- ------   ------ ---- ---- ------   ------ ---- ---- ------\r\n";

const std::vector<PhysicalSector> kFourDefects = {{1, 2, 3}, {70000, 1, 5}, {0, 0, 0}, {12, 1, 400}};

struct ReadDefectDataTest : DriveUtilityTest {
    DefectRequest request{kDriveId, false, true, false};   // P-list, physical sector format
    std::vector<uint32_t> progress;

    void useList(const std::vector<PhysicalSector>& defects, uint32_t answerBytes = 0)
    {
        DiskConfig config;
        config.primaryList = defects;
        config.defectAnswerBytes = answerBytes;
        useDisk(config);
    }
    uint16_t save(uint32_t entries)
    {
        return DefectListSave(&handle, request, DefectReadSizeOf(entries).bytes, scratch.file("DFCTDATA.OUT"),
                              [this](uint32_t entry) { progress.push_back(entry); });
    }
    std::string file() const { return scratch.read("DFCTDATA.OUT"); }
};

TEST_F(ReadDefectDataTest, TheSizeAskedForIsTheHeaderAndOneDescriptorPerEntryUpTo64K)
{
    struct Case {
        uint32_t entries;
        uint32_t bytes;
        DefectSizeNotice notice;
    };
    const Case cases[] = {
        {0, 8, defectSizeHeaderOnly},        {1, 16, defectSizeAsAsked},
        {8191, 65536, defectSizeAsAsked},    {8192, 65520, defectSizeTooLarge},
        {999999999, 65520, defectSizeTooLarge}, {0xFFFFFFFF, 65520, defectSizeTooLarge},
    };
    for (const Case& c : cases) {
        DefectReadSize size = DefectReadSizeOf(c.entries);
        EXPECT_EQ(size.bytes, c.bytes) << c.entries;
        EXPECT_EQ(size.notice, c.notice) << c.entries;
    }
    EXPECT_STREQ(kDefectSizeNoticeTexts[defectSizeTooLarge],
                 "Requested list too large. Returning largest possible list...");
    EXPECT_STREQ(kDefectSizeNoticeTexts[defectSizeHeaderOnly], "Requested lenght of 0. Returning actual list length.");
}

TEST_F(ReadDefectDataTest, TheListFileByteForByte)
{
    useList(kFourDefects);
    ASSERT_EQ(save(10), rcOk);
    EXPECT_EQ(cdbs(), (std::vector<std::vector<uint8_t>>{{0xB7, 0x15, 0, 0, 0, 0, 0, 0, 0, 88, 0, 0}}));
    EXPECT_EQ(file(), "Total Number of defects: 4\r\n"
                      "Number of defects returned: 4\r\n" +
                          kPhysicalHead +
                          "      0     1    2      3       1 70000    1      5       2     0    0      0 \r\n"
                          "      3    12    1    400 ");
    EXPECT_EQ(progress, std::vector<uint32_t>{0});
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReadDefectDataTest, LengthZeroReadsTheHeaderAlone)
{
    useList(kFourDefects);
    ASSERT_EQ(save(0), rcOk);
    EXPECT_EQ(cdbs().back()[9], 8);
    EXPECT_EQ(file(), "Total Number of defects: 4\r\nNumber of defects returned: 0\r\n" + kPhysicalHead);
    EXPECT_TRUE(progress.empty());
}

TEST_F(ReadDefectDataTest, MoreDefectsThanTheLargestAnswerHolds)
{
    DiskConfig config;
    config.primaryDefects = 70000;
    useDisk(config);
    ASSERT_EQ(save(8191), rcOk);
    std::string text = file();
    const std::string totals = "Total Number of defects: 70000\r\nNumber of defects returned: 8191\r\n";
    EXPECT_EQ(text.substr(0, totals.size()), totals);
    EXPECT_NE(text.find("\r\n   8190 "), std::string::npos);
    EXPECT_EQ(text.find("   8191 "), std::string::npos);
    EXPECT_EQ(progress.size(), 820u);

    ASSERT_EQ(save(8192), rcOk);
    EXPECT_EQ(cdbs().back(), (std::vector<uint8_t>{0xB7, 0x15, 0, 0, 0, 0, 0x00, 0x00, 0xFF, 0xF0, 0, 0}));
    text = file();
    EXPECT_NE(text.find("Number of defects returned: 8189\r\n"), std::string::npos);
    EXPECT_NE(text.find("   8188 "), std::string::npos);
    EXPECT_EQ(text.find("   8189 "), std::string::npos);
}

TEST_F(ReadDefectDataTest, AShortAnswerWritesOnlyTheDescriptorsThatCame)
{
    useList(kFourDefects, 8 + 2 * 8 + 3);   // the drive stops inside the third descriptor
    ASSERT_EQ(save(10), rcOk);
    EXPECT_EQ(file(), "Total Number of defects: 4\r\n"
                      "Number of defects returned: 2\r\n" +
                          kPhysicalHead + "      0     1    2      3       1 70000    1      5 ");
}

TEST_F(ReadDefectDataTest, RefusalsAndFailuresAreReported)
{
    struct Case {
        const char* what;
        SenseCondition sense;
        uint16_t result;
        const char* box;
        bool written;
    };
    const Case cases[] = {
        {"list too long", {0x01, 0x1C, 0x00, 0x010A}, rcOk, "Check condition received on Defect list longer than 64K",
         true},
        {"format refused", {0x01, 0x1C, 0x00, 0x0107}, rcOk, "Check condition received on Requested defect list format",
         true},
        {"another check condition", sense::kNotReadyFormatting, rcCommandError, "Check condition received on Read Defect Data.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useList(kFourDefects);
        std::filesystem::remove(scratch.file("DFCTDATA.OUT"));
        checkcondition(0xB7, 1, c.sense);
        keysscript(console, "x");
        console.shown.clear();
        EXPECT_EQ(save(10), c.result);
        EXPECT_TRUE(boxShown(c.box));
        EXPECT_EQ(std::filesystem::exists(scratch.file("DFCTDATA.OUT")), c.written);
        if (c.written) {
            EXPECT_EQ(file(), "Total Number of defects: 0\r\nNumber of defects returned: 0\r\n"
                              "Defect list is in physical sector format\r\n\r\n\r\n" +
                                  kPhysicalHead.substr(kPhysicalHead.find("  Defect")));
        }
    }

    request.target = 5;   // nobody there
    keysscript(console, "x");
    EXPECT_EQ(save(10), rcFailed);
    EXPECT_TRUE(boxShown("SCSI BUS or Controller Error"));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("DFCTDATA.OUT")));
}

TEST_F(ReadDefectDataTest, AFileThatCannotBeWrittenLeavesTheOldOne)
{
    useList(kFourDefects);
    scratch.write("DFCTDATA.OUT", "old list");
    keysscript(console, "x");
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(save(10), rcDataFileError);
    }
    EXPECT_TRUE(boxShown("Could not open output file"));
    EXPECT_EQ(file(), "old list");
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReadDefectDataTest, DebugModeAppendsTheBytesReceivedToRawlist)
{
    useList({{1, 2, 3}, {4, 5, 6}});
    Settings().debugMode = 1;
    keysscript(console, "xx");   // each CDB waits for a key
    ASSERT_EQ(save(10), rcOk);
    ASSERT_EQ(save(10), rcOk);
    const std::string dump = "\r\n\r\nLine  0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F"
                             "\r\n0000 00 15 00 00 00 00 00 10 00 00 01 02 00 00 00 03"
                             "\r\n0010 00 00 04 05 00 00 00 06";
    EXPECT_EQ(scratch.read(kRawListFile), dump + dump);
}

TEST_F(ReadDefectDataTest, TheLengthQueryReadsTheHeaderOnly)
{
    std::vector<PhysicalSector> many(250, PhysicalSector{7, 1, 9});
    useList(many);
    uint32_t length = 0;
    ASSERT_EQ(DefectListLength(&handle, request, length), rcOk);
    EXPECT_EQ(length, 2000u);
    EXPECT_EQ(cdbs(), (std::vector<std::vector<uint8_t>>{{0xB7, 0x15, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0}}));

    checkcondition(0xB7, 1, sense::kNotReadyFormatting);
    keysscript(console, "x");
    ASSERT_EQ(DefectListLength(&handle, request, length), rcOk);
    EXPECT_TRUE(boxShown("Check condition received on Requested defect list format"));
    EXPECT_EQ(length, 0u);

    request.target = 5;
    keysscript(console, "x");
    EXPECT_EQ(DefectListLength(&handle, request, length), rcFailed);
    EXPECT_TRUE(boxShown("SCSI Bus or Controller Error"));
}

} // namespace
