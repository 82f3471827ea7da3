#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "shell/bus_open.h"
#include "shell/command_line.h"
#include "shell/entry.h"
#include "shell/usage.h"
#include "tests/support/device_request.h"

namespace fs = std::filesystem;

namespace {

struct BusOpenTest : ::testing::Test {
    HeadlessConsole console;
    HeadlessConsoleScope scope{console};
    fs::path dir = fs::temp_directory_path() / ("zeph-bus-open-" + std::to_string(::getpid()));

    void SetUp() override
    {
        fs::create_directories(dir);
        ConsoleTranscriptClear();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(BusOpenTest, ABusFileThatCannotBeUsedStopsTheStart)
{
    std::string missing = (dir / "none.bus").string();
    std::string bad = write("bad.bus", "adapter 0\ntarget 0 tape\n");
    std::string noDevice = write("sg.bus", "adapter 0\n# the only device\ntarget 2 sg /dev/zeph-no-such-sg\n");
    const std::string text(512, 'T');
    std::string file = write("v.txt", text);
    std::string regular = write("file.bus", "adapter 0\ntarget 0 sg " + file + "\n");
    std::string null = write("null.bus", "adapter 0\ntarget 1 disk\ntarget 0 sg /dev/null\n");
    std::string zero = write("zero.bus", "adapter 0\ntarget 0 sg /dev/zero\n");
    std::string badUrl = write("url.bus", "adapter 0\ntarget 2 iscsi iscsi://operator%secret@192.0.2.1/iqn.2026-12.a\n");
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {missing, "Bus file \"" + missing + "\" cannot be opened.\n"},
        {bad, "Bus file \"" + bad + "\", line 2: expected a device: disk, family, iscsi or sg, found \"tape\".\n"},
        {noDevice, "Bus file \"" + noDevice + "\", line 3: /dev/zeph-no-such-sg: No such file or directory.\n"},
        {regular, "Bus file \"" + regular + "\", line 2: " + file + " is not a SCSI generic device (/dev/sgN).\n"},
        {null, "Bus file \"" + null + "\", line 3: /dev/null is not a SCSI generic device (/dev/sgN).\n"},
        {zero, "Bus file \"" + zero + "\", line 2: /dev/zero is not a SCSI generic device (/dev/sgN).\n"},
        {badUrl, "Bus file \"" + badUrl + "\", line 2: expected an iSCSI URL iscsi://HOST[:PORT]/TARGET-NAME/LUN, found "
                 "\"iscsi://192.0.2.1/iqn.2026-12.a\".\n"},
    };
    for (const Case& c : cases) {
        ConsoleTranscriptClear();
        EXPECT_EQ(ProgramEntry({"./zephalin", "/BUS", c.file}), exitStartupFailure);
        EXPECT_EQ(ConsoleTranscript(), c.message + "Error Initializing ASPI Manager.\n" + UsageText("./zephalin"));
        EXPECT_EQ(console.shows(), 0);
    }
    std::ifstream named(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(named), {}), text);
}

#ifdef ZEPH_HAVE_ISCSI
TEST_F(BusOpenTest, AdaptersAndDevicesOfADescription)
{
    BusDescription bus;
    std::string message;
    ASSERT_TRUE(ParseBusDescription("lab.bus",
                                    "adapter 2 host 15\ntarget 4 iscsi iscsi://192.0.2.1/iqn.2026-12.org.example:a/1\n"
                                    "adapter 0\n",
                                    {}, bus, message));
    std::unique_ptr<BusManager> manager = BusOpenDescription("lab.bus", bus, message);
    ASSERT_NE(manager, nullptr) << message;
    EXPECT_EQ(manager->adapterCount(), 3u);
    EXPECT_EQ(manager->hostId(0), 7);
    EXPECT_EQ(manager->hostId(1), 7);
    EXPECT_EQ(manager->hostId(2), 15);
    EXPECT_NE(manager->device(2, 4), nullptr);
    EXPECT_EQ(manager->device(0, 4), nullptr);
}
#endif

TEST_F(BusOpenTest, EmulatedDisksOfABusFileAnswerWithTheirSize)
{
    BusDescription bus;
    std::string message;
    ASSERT_TRUE(ParseBusDescription("lab.bus", "adapter 0\ntarget 1 disk 1000 520\ntarget 2 disk\n", {}, bus,
                                    message));
    std::unique_ptr<BusManager> manager = BusOpenDescription("lab.bus", bus, message);
    ASSERT_NE(manager, nullptr) << message;
    Settings() = ProgramSettings{};
    AdapterHandle adapter;
    adapter.manager = manager.get();
    ScsiStatus status;
    std::array<uint8_t, 8> capacity{};
    static_cast<void>(ScsiTestUnitReady(status, &adapter, 1));   // the unit attention of power-on
    ASSERT_EQ(ScsiReadCapacity(status, &adapter, 1, 0, 0, capacity), rcOk);
    EXPECT_EQ(capacity, (std::array<uint8_t, 8>{0x00, 0x00, 0x03, 0xE7, 0x00, 0x00, 0x02, 0x08}));
    EXPECT_NE(manager->device(0, 2), nullptr);
    EXPECT_EQ(manager->device(0, 3), nullptr);
}

// What one command to a device of the bus answers; nullopt when it never completes.
struct Answer {
    HostAdapterStatus host;
    TargetStatus target;
    uint8_t key;   // sense key, ASC, ASCQ of a check condition
    uint8_t asc;
    uint8_t ascq;
    bool operator==(const Answer&) const = default;
};

std::optional<Answer> send(ScsiDevice* device, const std::vector<uint8_t>& cdb, DirectionCode direction = directionNone,
                           std::span<uint8_t> data = {})
{
    std::optional<DeviceOutcome> outcome = SubmitRequest(*device, RequestOf(cdb, direction, data), 100);
    if (!outcome) {
        device->abandon();
        return std::nullopt;
    }
    return Answer{outcome->hostStatus, outcome->targetStatus, static_cast<uint8_t>(outcome->sense[2] & 0x0F),
                  outcome->sense[12], outcome->sense[13]};
}

std::vector<uint8_t> cdb10(uint8_t opcode, uint8_t lba, uint8_t count)
{
    return {opcode, 0, 0, 0, 0, lba, 0, 0, count, 0};
}

TEST_F(BusOpenTest, FaultLinesArePlayedByTheirDrives)
{
    BusDescription bus;
    std::string message;
    ASSERT_TRUE(ParseBusDescription("lab.bus",
                                    "adapter 0\n"
                                    "target 1 disk 1000\n"
                                    "fault check 3 0x11 0x00 opcode 0x28 lba 100-199 times 2\n"
                                    "fault busy command 5\n"
                                    "target 2 disk 1000\n"
                                    "fault dropout 3600000 opcode 0x2A\n"
                                    "fault short 8 opcode 0x12\n"
                                    "target 3 disk 1000\n"
                                    "fault corrupt opcode 0x28\n"
                                    "fault lostwrite opcode 0x2A\n"
                                    "fault hang command 5\n",
                                    {}, bus, message))
        << message;
    std::unique_ptr<BusManager> manager = BusOpenDescription("lab.bus", bus, message);
    ASSERT_NE(manager, nullptr) << message;
    const std::vector<uint8_t> testUnitReady(6, 0);
    const Answer good{hostOk, targetGood, 0, 0, 0};
    const Answer powerOn{hostOk, targetCheckCondition, 6, 0x29, 0};
    std::vector<uint8_t> block(512);

    ScsiDevice* first = manager->device(0, 1);
    const Answer mediumError{hostOk, targetCheckCondition, 3, 0x11, 0};
    EXPECT_EQ(send(first, testUnitReady), powerOn);
    EXPECT_EQ(send(first, cdb10(0x28, 99, 1), directionIn, block), good);
    std::vector<uint8_t> twoBlocks(1024);
    EXPECT_EQ(send(first, cdb10(0x28, 98, 2), directionIn, twoBlocks), good);
    EXPECT_EQ(send(first, cdb10(0x28, 199, 1), directionIn, block), mediumError);
    EXPECT_EQ(send(first, testUnitReady), (Answer{hostOk, targetBusy, 0, 0, 0}));
    EXPECT_EQ(send(first, cdb10(0x28, 150, 1), directionIn, block), mediumError);
    EXPECT_EQ(send(first, cdb10(0x28, 150, 1), directionIn, block), good);

    ScsiDevice* second = manager->device(0, 2);
    std::vector<uint8_t> inquiry(36, 0xEE);
    EXPECT_EQ(send(second, {0x12, 0, 0, 0, 36, 0}, directionIn, inquiry), (Answer{hostDataOverUnderrun, targetGood, 0, 0, 0}));
    EXPECT_EQ(inquiry[0], 0x00);
    EXPECT_EQ(std::vector<uint8_t>(inquiry.begin() + 8, inquiry.end()), std::vector<uint8_t>(28, 0xEE));
    const Answer absent{hostSelectionTimeout, targetGood, 0, 0, 0};
    EXPECT_EQ(send(second, cdb10(0x2A, 5, 1), directionOut, block), absent);
    EXPECT_EQ(send(second, testUnitReady), absent);

    ScsiDevice* third = manager->device(0, 3);
    EXPECT_EQ(send(third, testUnitReady), powerOn);
    std::vector<uint8_t> written(512, 0x3C);
    EXPECT_EQ(send(third, cdb10(0x2A, 5, 1), directionOut, written), good);
    // Never written: the block reads as its LBA, every 256th byte inverted once.
    std::vector<uint8_t> unwritten(512);
    for (size_t i = 3; i < unwritten.size(); i += 4) {
        unwritten[i] = 5;
    }
    std::vector<uint8_t> corrupted = unwritten;
    corrupted[0] = 0xFF;
    corrupted[256] = 0xFF;
    EXPECT_EQ(send(third, cdb10(0x28, 5, 1), directionIn, block), good);
    EXPECT_EQ(block, corrupted);
    EXPECT_EQ(send(third, cdb10(0x28, 5, 1), directionIn, block), good);
    EXPECT_EQ(block, unwritten);
    EXPECT_EQ(send(third, testUnitReady), std::nullopt);
}

TEST_F(BusOpenTest, SysfsWithoutUsableDevices)
{
    std::string message;
    EXPECT_EQ(BusOpenSysfs((dir / "sys").string(), message), nullptr);
    EXPECT_EQ(message, "No Linux SCSI generic devices found (/dev/sg*).");

    fs::path device = dir / "sys" / "devices" / "0:0:1:0";
    fs::create_directories(device);
    fs::path entry = dir / "sys" / "class" / "scsi_generic" / "zeph-no-such-sg";
    fs::create_directories(entry);
    fs::create_directory_symlink(device, entry / "device");
    EXPECT_EQ(BusOpenSysfs((dir / "sys").string(), message), nullptr);
    EXPECT_EQ(message, "No Linux SCSI generic device could be opened (/dev/zeph-no-such-sg: No such file or directory).");

    fs::path null = dir / "sys" / "class" / "scsi_generic" / "null";
    fs::create_directories(null);
    fs::create_directory_symlink(device, null / "device");
    fs::remove_all(entry);
    EXPECT_EQ(BusOpenSysfs((dir / "sys").string(), message), nullptr);
    EXPECT_EQ(message,
              "No Linux SCSI generic device could be opened (/dev/null is not a SCSI generic device (/dev/sgN)).");
}

} // namespace
