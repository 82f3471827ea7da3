#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "emulator/family_drive.h"
#include "platform/aspi/bus_manager.h"
#include "platform/byte_order.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "scsi/stand_alone.h"
#include "emulator/emulated_device.h"
#include "tools/drive_recorder.h"

namespace {

std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "zeph_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           name;
}

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// One emulated family drive at ID 0 of a bus, the recorder, and the file it wrote.
struct RecorderTest : ::testing::Test {
    BusManager bus;
    FamilyDrive* drive = nullptr;
    AdapterHandle busAdapter;
    std::unique_ptr<StandAloneHandle> file;
    AdapterHandle fileAdapter;
    std::string path = TempPath("drive.alone");

    ~RecorderTest() override { Settings() = ProgramSettings{}; }

    void SetUpDrive(FamilyModel family)
    {
        std::remove(path.c_str());
        Settings() = ProgramSettings{};
        bus.addAdapter();
        auto owned = std::make_unique<FamilyDrive>(family);
        drive = owned.get();
        bus.attach(0, 0, std::make_unique<EmulatedDevice>(std::move(owned)));
        busAdapter.manager = &bus;
    }
    RecordResult Record(const std::string& specialCode, std::string& message)
    {
        RecordRequest request;
        request.adapter = &busAdapter;
        request.target = 0;
        request.outputPath = path;
        request.specialCodePath = specialCode;
        return DriveRecord(request, message);
    }
    void OpenFile()
    {
        ASSERT_EQ(StandAloneOpen(path, file), standAloneOpened);
        fileAdapter.standAlone = file.get();
    }
    // The same request through the bus and through the file.
    template <typename Send> void ExpectSameAnswer(const char* what, size_t length, Send send)
    {
        SCOPED_TRACE(what);
        std::vector<uint8_t> fromDrive(length, 0);
        std::vector<uint8_t> fromFile(length, 0);
        ScsiStatus status;
        Settings().adapterType = adapterAspi;
        ASSERT_EQ(send(status, &busAdapter, fromDrive), rcOk);
        Settings().adapterType = adapterStandAlone;
        ASSERT_EQ(send(status, &fileAdapter, fromFile), rcOk);
        EXPECT_EQ(fromFile, fromDrive);
    }
};

TEST_F(RecorderTest, RecordedFileAnswersWhatTheDriveAnswered)
{
    SetUpDrive(emulatedGarnetScsi);
    std::string message;
    ASSERT_EQ(Record("", message), recordDone) << message;
    EXPECT_FALSE(drive->specialMode());
    OpenFile();
    EXPECT_EQ(file->areaSize, 728);
    EXPECT_EQ(file->singleSelector, 0xC2000001u);
    EXPECT_EQ(file->baseSelector, 0xC0000000u);

    ExpectSameAnswer("standard inquiry", 158, [](ScsiStatus& s, AdapterHandle* a, std::span<uint8_t> b) {
        return ScsiInquiry(s, a, 0, 0, 0, 158, b);
    });
    ExpectSameAnswer("page 03h", 40, [](ScsiStatus& s, AdapterHandle* a, std::span<uint8_t> b) {
        return ScsiInquiry(s, a, 0, 1, 0x03, 40, b);
    });
    ExpectSameAnswer("mode sense", 255, [](ScsiStatus& s, AdapterHandle* a, std::span<uint8_t> b) {
        return ScsiModeSense6(s, a, 0, 0, 0x3F, 255, b);
    });
    ExpectSameAnswer("read capacity", 8, [](ScsiStatus& s, AdapterHandle* a, std::span<uint8_t> b) {
        return ScsiReadCapacity(s, a, 0, 0, 0, b);
    });
    ExpectSameAnswer("read buffer", 6, [](ScsiStatus& s, AdapterHandle* a, std::span<uint8_t> b) {
        return ScsiReadBuffer(s, a, 0, 1, 0xF2, 0x2FA, 6, b);
    });
    for (uint16_t address : {0x200, 0x2FF, 0x300, 0x3FE, 0x3FF}) {
        ExpectSameAnswer("memory word", 2, [address](ScsiStatus& s, AdapterHandle* a, std::span<uint8_t> b) {
            return ScsiReadRamWord(s, a, 0, address, b);
        });
        ExpectSameAnswer("memory word by read buffer", 2, [address](ScsiStatus& s, AdapterHandle* a, std::span<uint8_t> b) {
            return ScsiReadBuffer(s, a, 0, 1, 0xF2, address, 2, b);
        });
    }

    // Drive-log blocks: the directory and every block from the base the file holds.
    TargetEntry entry;
    entry.layout.blockSize = 728;
    const uint32_t recorded = static_cast<uint32_t>((file->fileSize - 10) / 728 - 6);
    EXPECT_EQ(recorded, 46u);   // up to the last block of the last head history
    for (uint32_t block : {0xC2000001u, 0xC0000000u, 0xC0000001u, 0xC0000002u, 0xC0000000u + recorded - 1}) {
        SCOPED_TRACE(block);
        std::vector<uint8_t> expected(728);
        drive->reservedArea().read(block, expected);
        std::vector<uint8_t> fromFile(728, 0);
        ScsiStatus status;
        Settings().adapterType = adapterStandAlone;
        ASSERT_EQ(ScsiReadDriveLog(status, &fileAdapter, entry, block, 1, fromFile), rcOk);
        EXPECT_EQ(fromFile, expected);
    }
}

TEST_F(RecorderTest, ACodeOnlyDriveNeedsItsSpecialCode)
{
    SetUpDrive(emulatedQuartzScsi);
    std::string message;
    EXPECT_EQ(Record("", message), recordLogsRefused);
    EXPECT_EQ(message, "target 0: the drive refuses drive-log reads in special mode; give its special code with "
                       "--special-code FILE");
    EXPECT_TRUE(FileBytes(path).empty());

    const std::string code = TempPath("special.bin");
    std::ofstream(code, std::ios::binary) << std::string(40000, 'S');
    ASSERT_EQ(Record(code, message), recordDone) << message;
    EXPECT_TRUE(drive->specialCode());
    const std::vector<uint8_t> bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 10u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10),
              (std::vector<uint8_t>{0x02, 0xEA, 0xFC, 0xFF, 0x00, 0x00, 0xFD, 0x00, 0x00, 0x00}));
}

TEST_F(RecorderTest, ALogPageDriveIsRecordedWithoutDriveLog)
{
    SetUpDrive(emulatedTopazSsa);
    std::string message;
    ASSERT_EQ(Record("", message), recordDone) << message;
    const std::vector<uint8_t> bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), 10u + 6 * 512);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10),
              (std::vector<uint8_t>{0x02, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 10 + 16, bytes.begin() + 10 + 24), "DTP-915A");
}

TEST_F(RecorderTest, AnEmptyIdAndAnUnwritableFileAreReported)
{
    SetUpDrive(emulatedGarnetScsi);
    RecordRequest request;
    request.adapter = &busAdapter;
    request.target = 3;
    request.outputPath = path;
    std::string message;
    EXPECT_EQ(DriveRecord(request, message), recordNoDrive);
    EXPECT_EQ(message, "target 3: no drive answers");

    request.target = 0;
    request.outputPath = TempPath("no such directory/drive.alone");
    EXPECT_EQ(DriveRecord(request, message), recordFileError);
    EXPECT_EQ(message, "cannot write " + request.outputPath);

    // A folder or FIFO named as the output is neither written nor removed.
    const std::string folder = TempPath("folder.alone");
    const std::string fifo = TempPath("fifo.alone");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& named : {folder, fifo}) {
        request.outputPath = named;
        EXPECT_EQ(DriveRecord(request, message), recordFileError) << named;
        EXPECT_EQ(message, "cannot write " + named);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    std::filesystem::remove(folder);
    std::filesystem::remove(fifo);
}

} // namespace
