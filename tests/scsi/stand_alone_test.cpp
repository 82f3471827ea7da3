#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "scsi/builders.h"
#include "scsi/host_adapter.h"
#include "scsi/program_settings.h"
#include "scsi/stand_alone.h"

namespace {

constexpr uint32_t kSingle = 0xC2000001;
constexpr uint32_t kBase = 0xC0000000;
constexpr size_t kAreaSize = 512;
constexpr size_t kAreaCount = 12;   // areas 0 to 11: logs base + 0 to base + 5
constexpr uint8_t kUntouched = 0xEE;

// Tests run in parallel processes: every test names its own files.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "zeph_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + name;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file whose every byte after the header tells its own offset apart.
std::vector<uint8_t> RecordedFile()
{
    std::vector<uint8_t> bytes{0x02, 0x00,  0xC2, 0x00, 0x00, 0x01,  0xC0, 0x00, 0x00, 0x00};
    for (size_t i = bytes.size(); i < 10 + kAreaCount * kAreaSize; ++i) {
        bytes.push_back(static_cast<uint8_t>(i ^ (i >> 8)));
    }
    return bytes;
}

std::vector<std::string> shownMessages;
void RecordMessage(const char* text) { shownMessages.emplace_back(text); }

struct StandAloneTest : ::testing::Test {
    std::vector<uint8_t> file = RecordedFile();
    std::unique_ptr<StandAloneHandle> handle;
    void SetUp() override
    {
        const std::string path = TempPath("recorded.bin");
        WriteFile(path, file);
        ASSERT_EQ(StandAloneOpen(path, handle), standAloneOpened);
        handle->messageBox = RecordMessage;
        shownMessages.clear();
    }
};

TEST_F(StandAloneTest, HeaderFieldsAreReadMostSignificantFirst)
{
    EXPECT_EQ(handle->areaSize, 512);
    EXPECT_EQ(handle->singleSelector, kSingle);
    EXPECT_EQ(handle->baseSelector, kBase);
    EXPECT_EQ(handle->fileSize, file.size());
}

struct AnswerCase {
    const char* name;
    std::vector<uint8_t> cdb;
    uint32_t transferLength;
    long fileOffset;      // where the answer's bytes come from; -1 none
    size_t answered;      // how many bytes of the buffer come from the file
    uint16_t unitError;   // 0: answered with good status
};

const AnswerCase kAnswerCases[] = {
    {"standard inquiry", {0x12, 0, 0, 0, 36, 0}, 36, 10, 36, 0},
    {"inquiry page 03h", {0x12, 1, 0x03, 0, 40, 0}, 40, 522, 40, 0},
    {"inquiry page 80h answers nothing", {0x12, 1, 0x80, 0, 40, 0}, 40, -1, 0, 0},
    {"inquiry page D1h without EVPD answers nothing", {0x12, 0, 0xD1, 0, 84, 0}, 84, -1, 0, 0},
    {"inquiry page D2h answers nothing", {0x12, 1, 0xD2, 0, 36, 0}, 36, -1, 0, 0},
    {"inquiry page 83h is not held", {0x12, 1, 0x83, 0, 255, 0}, 255, -1, 0, 0x0134},
    {"inquiry page 80h without EVPD is not held", {0x12, 0, 0x80, 0, 40, 0}, 40, -1, 0, 0x0134},
    {"mode sense, any page", {0x1A, 0, 0x3F, 0, 255, 0}, 255, 1034, 255, 0},
    {"read buffer at 2FEh", {0x3C, 0x01, 0xF2, 0x00, 0x02, 0xFE, 0, 0, 2, 0}, 2, 1800, 2, 0},
    {"read buffer at 300h", {0x3C, 0x01, 0xF2, 0x00, 0x03, 0x00, 0, 2, 0, 0}, 512, 2058, 512, 0},
    {"read buffer at 2FEh runs on into the next area", {0x3C, 0x01, 0xF2, 0x00, 0x02, 0xFE, 0, 0, 4, 0}, 4, 1800, 4, 0},
    {"read buffer at 400h", {0x3C, 0x01, 0xF2, 0x00, 0x04, 0x00, 0, 0, 2, 0}, 2, -1, 0, 0x0131},
    {"read buffer at 1FFh", {0x3C, 0x01, 0xF2, 0x00, 0x01, 0xFF, 0, 0, 2, 0}, 2, -1, 0, 0x0131},
    {"read buffer mode 2", {0x3C, 0x02, 0xF2, 0x00, 0x02, 0x00, 0, 0, 2, 0}, 2, -1, 0, 0x0134},
    {"read buffer of another buffer", {0x3C, 0x01, 0xF3, 0x00, 0x02, 0x00, 0, 0, 2, 0}, 2, -1, 0, 0x0134},
    {"memory word at 210h", {0xC4, 0, 0x02, 0x10, 0, 0}, 2, 1562, 2, 0},
    {"memory word at 3FEh", {0xC4, 0, 0x03, 0xFE, 0, 0}, 2, 2312, 2, 0},
    {"memory word at 400h", {0xC4, 0, 0x04, 0x00, 0, 0}, 2, -1, 0, 0x0131},
    {"drive log of the single selector", {0xE0, 2, 0xC2, 0x00, 0x00, 0x01, 0, 0, 1, 0}, 512, 2570, 512, 0},
    {"drive log of the base selector", {0xE0, 2, 0xC0, 0x00, 0x00, 0x00, 0, 0, 1, 0}, 512, 3082, 512, 0},
    {"drive log of base + 3", {0xE0, 2, 0xC0, 0x00, 0x00, 0x03, 0, 0, 1, 0}, 512, 4618, 512, 0},
    {"drive log below the base", {0xE0, 2, 0xBF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0}, 512, -1, 0, 0x0131},
    {"drive log running past the end", {0xE0, 2, 0xC0, 0x00, 0x00, 0x05, 0, 0, 2, 0}, 1024, 5642, 512, 0},
    {"drive log starting past the end", {0xE0, 2, 0xC0, 0x00, 0x00, 0x06, 0, 0, 1, 0}, 512, -1, 0, 0x0131},
    {"drive log far past the end", {0xE0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0}, 512, -1, 0, 0x0131},
    {"test unit ready", {0x00, 0, 0, 0, 0, 0}, 0, -1, 0, 0},
    {"read (10) transfers nothing", {0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 512, -1, 0, 0},
    {"write buffer", {0x3B, 0x05, 0, 0, 0, 0, 0, 0x80, 0, 0}, 512, -1, 0, 0},
    {"mode select", {0x15, 0x10, 0, 0, 12, 0}, 12, -1, 0, 0},
    {"start stop unit", {0x1B, 0, 0, 0, 1, 0}, 0, -1, 0, 0},
    {"read long and write long", {0x3E, 0, 0, 0, 0, 0, 0, 2, 0, 0}, 512, -1, 0, 0},
    {"format unit is not answered", {0x04, 0x10, 0, 0, 0, 0}, 4, -1, 0, 0x0130},
    {"log sense is not answered", {0x4D, 0, 0x3F, 0, 0, 0, 0, 0, 4, 0}, 4, -1, 0, 0x0130},
};

std::array<uint8_t, 32> SynthesizedSense(uint16_t unitError)
{
    std::array<uint8_t, 32> sense{};
    sense[0] = 0x70;
    sense[7] = 0x18;
    sense[20] = static_cast<uint8_t>(unitError >> 8);
    sense[21] = static_cast<uint8_t>(unitError);
    return sense;
}

ScsiStatus StaleStatus()
{
    ScsiStatus status;
    status.completion = 0x55;
    status.hostStatus = 0x55;
    status.targetStatus = 0x55;
    status.sense.fill(0x55);
    status.transferred = 0x55555555;
    return status;
}

TEST_F(StandAloneTest, AnswersEachRequestFromItsArea)
{
    for (const AnswerCase& c : kAnswerCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> buffer(c.transferLength, kUntouched);
        ScsiStatus status = StaleStatus();
        const uint16_t result = StandAloneExecute(status, *handle, 0, static_cast<uint8_t>(c.cdb.size()),
                                                  c.cdb.data(), directionIn, c.transferLength, buffer.data());
        std::vector<uint8_t> expected(c.transferLength, kUntouched);
        for (size_t i = 0; i < c.answered; ++i) {
            expected[i] = file[static_cast<size_t>(c.fileOffset) + i];
        }
        EXPECT_EQ(buffer, expected);
        EXPECT_EQ(status.transferred, c.answered);
        if (c.unitError == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(status.completion, 0x01);
            EXPECT_EQ(status.targetStatus, 0x00);
            EXPECT_EQ(status.sense, (std::array<uint8_t, 32>{}));
        } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(status.completion, 0x04);
            EXPECT_EQ(status.targetStatus, 0x02);
            EXPECT_EQ(status.sense, SynthesizedSense(c.unitError));
        }
        EXPECT_EQ(status.hostStatus, 0x00);
    }
}

TEST_F(StandAloneTest, ReadBufferAt2FEhAnswersTheBytesAtOffset1800)
{
    const uint8_t cdb[10] = {0x3C, 0x01, 0xF2, 0x00, 0x02, 0xFE, 0, 0, 2, 0};
    uint8_t word[2] = {};
    ScsiStatus status;
    ASSERT_EQ(StandAloneExecute(status, *handle, 0, 10, cdb, directionIn, 2, word), 0);
    // 1800 = 0708h: 08h ^ 07h, 1801 = 0709h: 09h ^ 07h.
    EXPECT_EQ(word[0], 0x0F);
    EXPECT_EQ(word[1], 0x0E);
}

// Read Capacity answers the block descriptor of the Mode Sense area (bytes
// 4-11: density, block count, reserved, block length) as last LBA and
// block length.
TEST_F(StandAloneTest, ReadCapacityAnswersTheLastLbaAndBlockLengthOfTheBlockDescriptor)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> descriptor;
        uint32_t transferLength;
        std::vector<uint8_t> answer;   // the buffer afterwards
    };
    const Case cases[] = {
        {"demo drive 6", {0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00}, 8,
         {0x00, 0x1F, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00}},
        {"density and reserved byte are no part of it", {0x83, 0x01, 0x00, 0x00, 0x7F, 0x00, 0x02, 0x08}, 8,
         {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x08}},
        {"no blocks", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00}, 8,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00}},
        {"one block", {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x00}, 8,
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00}},
        {"the largest count", {0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}, 8,
         {0x00, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0xFF, 0xFF}},
        {"into a smaller buffer", {0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00}, 4,
         {0x00, 0x1F, 0xFF, 0xFF, kUntouched, kUntouched, kUntouched, kUntouched}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::copy(c.descriptor.begin(), c.descriptor.end(), file.begin() + 10 + 2 * kAreaSize + 4);
        const std::string path = TempPath("capacity.bin");
        WriteFile(path, file);
        std::unique_ptr<StandAloneHandle> recorded;
        ASSERT_EQ(StandAloneOpen(path, recorded), standAloneOpened);
        const uint8_t cdb[10] = {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::vector<uint8_t> buffer(8, kUntouched);
        ScsiStatus status = StaleStatus();
        EXPECT_EQ(StandAloneExecute(status, *recorded, 0, 10, cdb, directionIn, c.transferLength, buffer.data()), 0);
        EXPECT_EQ(buffer, c.answer);
        EXPECT_EQ(status.completion, 0x01);
        EXPECT_EQ(status.sense, (std::array<uint8_t, 32>{}));
    }
}

TEST_F(StandAloneTest, ReadCapacityFromAFileEndingInsideTheDescriptorIsOutOfRange)
{
    file.resize(10 + 2 * kAreaSize + 4 + 7);
    const std::string path = TempPath("cut.bin");
    WriteFile(path, file);
    std::unique_ptr<StandAloneHandle> cut;
    ASSERT_EQ(StandAloneOpen(path, cut), standAloneOpened);
    cut->messageBox = RecordMessage;
    const uint8_t cdb[10] = {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> buffer(8, kUntouched);
    ScsiStatus status = StaleStatus();
    EXPECT_EQ(StandAloneExecute(status, *cut, 0, 10, cdb, directionIn, 8, buffer.data()), 1);
    EXPECT_EQ(buffer, std::vector<uint8_t>(8, kUntouched));
    EXPECT_EQ(status.sense, SynthesizedSense(0x0131));
    EXPECT_EQ(StandAloneExecute(status, *cut, 0, 10, cdb, directionIn, 8, nullptr), 1);
    EXPECT_EQ(shownMessages, (std::vector<std::string>{"Error in processing"}));
}

TEST_F(StandAloneTest, RequestSenseAnswersAnEmptyFixedFormatBlock)
{
    const uint8_t cdb[6] = {0x03, 0, 0, 0, 18, 0};
    std::vector<uint8_t> sense(18, kUntouched);
    ScsiStatus status;
    ASSERT_EQ(StandAloneExecute(status, *handle, 0, 6, cdb, directionIn, 18, sense.data()), 0);
    std::vector<uint8_t> expected(18, 0);
    expected[0] = 0x70;
    expected[7] = 0x18;
    EXPECT_EQ(sense, expected);

    std::vector<uint8_t> shortSense(4, kUntouched);
    ASSERT_EQ(StandAloneExecute(status, *handle, 0, 6, cdb, directionIn, 4, shortSense.data()), 0);
    EXPECT_EQ(shortSense, (std::vector<uint8_t>{0x70, 0, 0, 0}));
}

TEST_F(StandAloneTest, OtherTargetsAreReportedAsNoDevice)
{
    const uint8_t cdb[6] = {0x00, 0, 0, 0, 0, 0};
    for (uint8_t target : {1, 7, 15}) {
        ScsiStatus status = StaleStatus();
        EXPECT_EQ(StandAloneExecute(status, *handle, target, 6, cdb, directionNone, 0, nullptr), 1);
        EXPECT_EQ(status.completion, 0x82);
        EXPECT_EQ(status.hostStatus, 0x11);
        EXPECT_EQ(status.targetStatus, 0x00);
        EXPECT_EQ(status.sense, (std::array<uint8_t, 32>{}));
    }
}

TEST_F(StandAloneTest, ADataReadWithoutABufferShowsErrorInProcessing)
{
    const uint8_t cdb[6] = {0x12, 0, 0, 0, 36, 0};
    ScsiStatus status = StaleStatus();
    EXPECT_EQ(StandAloneExecute(status, *handle, 0, 6, cdb, directionIn, 36, nullptr), 1);
    EXPECT_EQ(shownMessages, (std::vector<std::string>{"Error in processing"}));
    EXPECT_EQ(status.targetStatus, 0x00);
    EXPECT_EQ(status.sense, (std::array<uint8_t, 32>{}));

    const uint8_t tur[6] = {};
    EXPECT_EQ(StandAloneExecute(status, *handle, 0, 6, tur, directionNone, 0, nullptr), 0);
    EXPECT_EQ(shownMessages.size(), 1u);
}

// The program's commands reach the file through ScsiExecute for adapter type 4.
TEST_F(StandAloneTest, BuildersReachTheFileThroughTheStandAloneAdapter)
{
    const ProgramSettings saved = Settings();
    Settings().adapterType = adapterStandAlone;
    AdapterHandle adapter;
    adapter.standAlone = handle.get();
    EXPECT_EQ(ScsiHostAdapterId(&adapter), 15);

    ScsiStatus status;
    std::vector<uint8_t> log(512);
    TargetEntry entry;
    entry.layout.blockSize = 512;
    EXPECT_EQ(ScsiReadDriveLog(status, &adapter, entry, kBase + 3, 1, log), 0);
    EXPECT_EQ(log, std::vector<uint8_t>(file.begin() + 4618, file.begin() + 4618 + 512));
    std::vector<uint8_t> page(255);
    // A synthesized check condition is answered as not done; the record tells it apart.
    EXPECT_EQ(ScsiInquiry(status, &adapter, 0, 1, 0x83, 255, page), 1);
    EXPECT_EQ(status.completion, 0x04);
    EXPECT_EQ(status.targetStatus, 0x02);
    EXPECT_EQ(status.sense, SynthesizedSense(0x0134));
    EXPECT_EQ(ScsiTestUnitReady(status, &adapter, 3), 1);
    EXPECT_EQ(status.completion, 0x82);
    Settings() = saved;
}

struct HeaderCase {
    const char* name;
    std::vector<uint8_t> bytes;
    StandAloneOpenResult result;
};

const HeaderCase kHeaderCases[] = {
    {"area size 0000h", {0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, standAloneBadHeader},
    {"area size 8000h", {0x80, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, standAloneBadHeader},
    {"area size FFFFh", {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, standAloneBadHeader},
    {"nine bytes", {0x00, 0x01, 0, 0, 0, 0, 0, 0, 0}, standAloneBadHeader},
    {"empty file", {}, standAloneBadHeader},
    {"area size 1", {0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}, standAloneOpened},
    {"area size 7FFFh", {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, standAloneOpened},
};

TEST(StandAloneOpenTest, HeadersAreCheckedBeforeTheFileIsUsed)
{
    for (const HeaderCase& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath("header.bin");
        WriteFile(path, c.bytes);
        std::unique_ptr<StandAloneHandle> handle;
        EXPECT_EQ(StandAloneOpen(path, handle), c.result);
        EXPECT_EQ(handle != nullptr, c.result == standAloneOpened);
    }
}

TEST(StandAloneOpenTest, AMissingFileOrAFifoCannotBeOpened)
{
    std::unique_ptr<StandAloneHandle> handle;
    EXPECT_EQ(StandAloneOpen(TempPath("no such file.bin"), handle), standAloneCannotOpen);
    EXPECT_EQ(handle, nullptr);
    const std::string fifo = TempPath("fifo.bin");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(StandAloneOpen(fifo, handle), standAloneCannotOpen);
    EXPECT_EQ(handle, nullptr);
    std::remove(fifo.c_str());
}

TEST(StandAloneOpenTest, ARequestOnAHeaderOnlyFileStartsPastItsEnd)
{
    const std::string path = TempPath("header only.bin");
    WriteFile(path, {0x00, 0x24, 0, 0, 0, 0, 0, 0, 0, 0});
    std::unique_ptr<StandAloneHandle> handle;
    ASSERT_EQ(StandAloneOpen(path, handle), standAloneOpened);
    const uint8_t cdb[6] = {0x12, 0, 0, 0, 36, 0};
    std::vector<uint8_t> buffer(36, kUntouched);
    ScsiStatus status;
    EXPECT_EQ(StandAloneExecute(status, *handle, 0, 6, cdb, directionIn, 36, buffer.data()), 1);
    EXPECT_EQ(status.sense, SynthesizedSense(0x0131));
    EXPECT_EQ(buffer, std::vector<uint8_t>(36, kUntouched));
}

} // namespace
