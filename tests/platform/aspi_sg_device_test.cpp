#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/major.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "platform/aspi/bus_manager.h"
#include "platform/aspi/sg/sg_device.h"
#include "platform/clock.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/execute_block.h"
#include "tests/support/fake_sg.h"

namespace {

struct MappingCase {
    const char* what;
    uint8_t status;
    uint16_t host;
    uint16_t driver;
    int resid;
    DirectionCode direction;
    SrbStatus completion;
    HostAdapterStatus hostStatus;
    TargetStatus targetStatus;
};

TEST(SgOutcome, MapsLinuxStatusRowByRow)
{
    const MappingCase cases[] = {
        {"good", 0x00, 0x00, 0x00, 0, directionIn, srbDone, hostOk, targetGood},
        {"check condition", 0x02, 0x00, 0x08, 0, directionIn, srbDoneWithError, hostOk, targetCheckCondition},
        {"busy", 0x08, 0x00, 0x00, 0, directionNone, srbDoneWithError, hostOk, targetBusy},
        {"reservation conflict", 0x18, 0x00, 0x00, 0, directionOut, srbDoneWithError, hostOk,
         targetReservationConflict},
        {"no connect", 0x00, 0x01, 0x00, 0, directionIn, srbDoneWithError, hostSelectionTimeout, targetGood},
        {"bad target", 0x00, 0x04, 0x00, 0, directionIn, srbDoneWithError, hostSelectionTimeout, targetGood},
        {"bus busy", 0x00, 0x02, 0x00, 0, directionIn, srbDoneWithError, hostUnexpectedBusFree, targetGood},
        {"host time-out", 0x00, 0x03, 0x00, 0, directionIn, srbAborted, hostOk, targetGood},
        {"host abort", 0x00, 0x05, 0x00, 0, directionIn, srbAborted, hostOk, targetGood},
        {"driver time-out", 0x00, 0x00, 0x06, 0, directionOut, srbAborted, hostOk, targetGood},
        {"host error", 0x00, 0x07, 0x00, 0, directionIn, srbDoneWithError, hostPhaseSequenceFailure, targetGood},
        {"host reset", 0x00, 0x08, 0x00, 0, directionIn, srbDoneWithError, hostPhaseSequenceFailure, targetGood},
        {"transport disrupted", 0x00, 0x0E, 0x00, 0, directionIn, srbDoneWithError, hostPhaseSequenceFailure,
         targetGood},
        {"driver error", 0x00, 0x00, 0x04, 0, directionIn, srbDoneWithError, hostPhaseSequenceFailure, targetGood},
        {"residual on data in", 0x00, 0x00, 0x00, 200, directionIn, srbDoneWithError, hostDataOverUnderrun,
         targetGood},
        {"residual on data out", 0x00, 0x00, 0x00, 200, directionOut, srbDone, hostOk, targetGood},
        {"check condition with a residual", 0x02, 0x00, 0x08, 200, directionIn, srbDoneWithError, hostOk,
         targetCheckCondition},
        {"no connect beats the status byte", 0x02, 0x01, 0x08, 0, directionIn, srbDoneWithError,
         hostSelectionTimeout, targetGood},
    };
    for (const MappingCase& c : cases) {
        sg_io_hdr answer{};
        answer.status = c.status;
        answer.host_status = c.host;
        answer.driver_status = c.driver;
        answer.resid = c.resid;
        DeviceOutcome outcome = SgOutcomeOf(answer, c.direction, {});
        EXPECT_EQ(outcome.completion, c.completion) << c.what;
        EXPECT_EQ(outcome.hostStatus, c.hostStatus) << c.what;
        EXPECT_EQ(outcome.targetStatus, c.targetStatus) << c.what;
        // The bytes a data-in request did not get are kept as the residual.
        EXPECT_EQ(outcome.residual, c.direction == directionIn ? static_cast<uint32_t>(c.resid) : 0u) << c.what;
    }
}

class SgDeviceTest : public ::testing::Test {
protected:
    FakeSg sg;
    std::unique_ptr<ScsiDevice> device;

    void SetUp() override
    {
        sg.nodes["/dev/sg3"] = FakeNode{};
        std::string message;
        device = OpenSgDevice(sg, "/dev/sg3", "", message);
        ASSERT_NE(device, nullptr) << message;
    }

    DeviceOutcome run(const DeviceRequest& request)
    {
        device->start(request);
        DeviceOutcome outcome;
        for (int i = 0; i < 10; ++i) {
            if (device->poll(outcome)) {
                return outcome;
            }
        }
        ADD_FAILURE() << "no outcome";
        return outcome;
    }
};

DeviceRequest readCapacity(std::span<uint8_t> data)
{
    DeviceRequest request;
    request.cdb = {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    request.cdbLength = 10;
    request.direction = directionIn;
    request.data = data;
    return request;
}

TEST_F(SgDeviceTest, DataInIsCopiedOnceAnswered)
{
    std::vector<uint8_t> data(8, 0xAA);
    device->start(readCapacity(data));
    DeviceOutcome outcome;
    EXPECT_FALSE(device->poll(outcome));
    ASSERT_EQ(sg.submitted.size(), 1u);
    EXPECT_EQ(sg.cdbs[0], (std::vector<uint8_t>{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sg.submitted[0].dxfer_direction, SG_DXFER_FROM_DEV);
    EXPECT_EQ(sg.submitted[0].dxfer_len, 8u);
    EXPECT_EQ(sg.submitted[0].interface_id, 'S');

    sg.ready_.push_back({0, SgAnswer{0, 0, 0, 0, {}, {0x00, 0x1F, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00}}});
    ASSERT_TRUE(device->poll(outcome));
    EXPECT_EQ(outcome.completion, srbDone);
    EXPECT_EQ(data, (std::vector<uint8_t>{0x00, 0x1F, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00}));
}

TEST_F(SgDeviceTest, DataOutAndNoData)
{
    std::vector<uint8_t> block = {1, 2, 3, 4};
    DeviceRequest write;
    write.cdb = {0x2A, 0, 0, 0, 0, 5, 0, 0, 1, 0};
    write.cdbLength = 10;
    write.direction = directionOut;
    write.data = block;
    sg.ready_.push_back({0, SgAnswer{}});
    EXPECT_EQ(run(write).completion, srbDone);
    EXPECT_EQ(sg.submitted[0].dxfer_direction, SG_DXFER_TO_DEV);
    EXPECT_EQ(sg.dataOut[0], block);

    DeviceRequest format;
    format.cdb = {0x04, 0, 0, 0, 0, 0};
    format.cdbLength = 6;
    sg.ready_.push_back({1, SgAnswer{}});
    EXPECT_EQ(run(format).completion, srbDone);
    EXPECT_EQ(sg.submitted[1].dxfer_direction, SG_DXFER_NONE);
}

TEST_F(SgDeviceTest, DescriptorSenseArrivesFixed)
{
    std::vector<uint8_t> data(8);
    sg.ready_.push_back({0, SgAnswer{0x02, 0, 0x08, 0, {0x72, 0x05, 0x20, 0x00, 0, 0, 0, 0}, {}}});
    DeviceOutcome outcome = run(readCapacity(data));
    EXPECT_EQ(outcome.targetStatus, targetCheckCondition);
    EXPECT_EQ(outcome.sense[0], 0x70);
    EXPECT_EQ(outcome.sense[2], 0x05);
    EXPECT_EQ(outcome.sense[12], 0x20);
    EXPECT_EQ(outcome.sense[13], 0x00);
}

TEST_F(SgDeviceTest, AbandonedAnswerIsDropped)
{
    std::vector<uint8_t> first(8, 0x11);
    std::vector<uint8_t> second(8, 0x22);
    device->start(readCapacity(first));
    device->abandon();
    device->start(readCapacity(second));
    // The late answer of the abandoned request comes first and touches nothing.
    sg.ready_.push_back({0, SgAnswer{0, 0, 0, 0, {}, std::vector<uint8_t>(8, 0xEE)}});
    DeviceOutcome outcome;
    EXPECT_FALSE(device->poll(outcome));
    EXPECT_EQ(first, std::vector<uint8_t>(8, 0x11));
    EXPECT_EQ(second, std::vector<uint8_t>(8, 0x22));
    sg.ready_.push_back({1, SgAnswer{0, 0, 0, 0, {}, std::vector<uint8_t>(8, 0x33)}});
    ASSERT_TRUE(device->poll(outcome));
    EXPECT_EQ(second, std::vector<uint8_t>(8, 0x33));
    EXPECT_NE(sg.submitted[0].pack_id, sg.submitted[1].pack_id);
}

TEST_F(SgDeviceTest, SystemFailuresAndReset)
{
    std::vector<uint8_t> data(8);
    sg.submitAnswer = -ENODEV;
    DeviceOutcome gone = run(readCapacity(data));
    EXPECT_EQ(gone.completion, srbDoneWithError);
    EXPECT_EQ(gone.hostStatus, hostSelectionTimeout);
    sg.submitAnswer = -ENOMEM;
    EXPECT_EQ(run(readCapacity(data)).hostStatus, hostPhaseSequenceFailure);

    DeviceRequest reset;
    reset.kind = deviceReset;
    EXPECT_EQ(run(reset).completion, srbDone);
    sg.resetAnswer = -EIO;
    EXPECT_EQ(run(reset).hostStatus, hostPhaseSequenceFailure);
    EXPECT_EQ(sg.resets, 2);
}

TEST_F(SgDeviceTest, ShortRequestsAndAnswersFail)
{
    std::vector<uint8_t> data(8, 0xAA);
    for (int written : {0, 40, kHeaderBytes - 1}) {
        sg.submitAnswer = written;
        DeviceOutcome outcome = run(readCapacity(data));
        EXPECT_EQ(outcome.completion, srbDoneWithError) << written;
        EXPECT_EQ(outcome.hostStatus, hostPhaseSequenceFailure) << written;
    }
    sg.submitAnswer = kHeaderBytes;
    EXPECT_TRUE(sg.submitted.empty());
    const std::vector<uint8_t> answer = {0x00, 0x1F, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00};
    const std::pair<int, HostAdapterStatus> reads[] = {
        {0, hostPhaseSequenceFailure},
        {1, hostPhaseSequenceFailure},
        {kHeaderBytes - 1, hostPhaseSequenceFailure},
        {-ENODEV, hostSelectionTimeout},
    };
    for (auto [read, host] : reads) {
        sg.ready_.push_back({sg.submitted.size(), SgAnswer{0, 0, 0, 0, {}, answer, read}});
        DeviceOutcome outcome = run(readCapacity(data));
        EXPECT_EQ(outcome.completion, srbDoneWithError) << read;
        EXPECT_EQ(outcome.hostStatus, host) << read;
        EXPECT_EQ(data, std::vector<uint8_t>(8, 0xAA)) << read;
    }
    // The device goes on answering whole answers.
    sg.ready_.push_back({sg.submitted.size(), SgAnswer{0, 0, 0, 0, {}, answer}});
    EXPECT_EQ(run(readCapacity(data)).completion, srbDone);
    EXPECT_EQ(data, answer);
}

// The sg device behind a bus manager at ID 2 of adapter 0.
struct SgBusTest : ::testing::Test {
    TestClock clock;
    TestClockScope clockScope{clock};
    FakeSg sg;
    BusManager bus;

    void SetUp() override
    {
        sg.nodes["/dev/sg3"] = FakeNode{};
        std::string message;
        bus.addAdapter();
        ASSERT_TRUE(bus.attach(0, 2, OpenSgDevice(sg, "/dev/sg3", "", message))) << message;
    }
};

TEST_F(SgBusTest, TheKernelGetsTheManagersTimeOuts)
{
    bus.setTimeouts(BusTimeouts{5000, 90000, 30000});
    std::vector<uint8_t> data(8);
    std::vector<std::vector<uint8_t>> blocks = {
        executeBlock({0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionIn, 8),
        executeBlock({0x04, 0, 0, 0, 0, 0}, directionNone, 0),
        executeBlock({0x3B, 0x05, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, 0),
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        sg.ready_.push_back({i, SgAnswer{}});
        bus.send(blocks[i], data);
        EXPECT_EQ(blocks[i][srb::kStatus], srbDone) << i;
    }
    ASSERT_EQ(sg.submitted.size(), 3u);
    EXPECT_EQ(sg.submitted[0].timeout, 5000u);
    EXPECT_EQ(sg.submitted[1].timeout, 90000u);
    EXPECT_EQ(sg.submitted[2].timeout, 30000u);
}

TEST_F(SgBusTest, AnswersWithoutEndStillTimeOut)
{
    bus.setTimeouts(BusTimeouts{5000, 90000, 30000});
    sg.endless = true;
    auto ready = executeBlock({0x00, 0, 0, 0, 0, 0}, directionNone, 0);
    bus.send(ready, {});
    bus.poll();
    EXPECT_EQ(ready[srb::kStatus], srbPending);
    clock.advanceMilliseconds(5000);
    bus.poll();
    EXPECT_EQ(ready[srb::kStatus], srbAborted);
    EXPECT_EQ(bus.inFlight(), 0u);
}

TEST(SgOpen, RealFilesAreRefusedAndKeepTheirBytes)
{
    ScratchDirectory scratch;
    std::string bytes(4096, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7 + 1);
    }
    scratch.write("v.txt", bytes);
    ASSERT_EQ(::mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    for (const std::string& path : {scratch.file("v.txt"), std::string("/dev/null"), std::string("/dev/zero"),
                                    scratch.file("fifo"), scratch.path()}) {
        std::string message;
        EXPECT_EQ(OpenSgDevice(LinuxSgSystem(), path, "", message), nullptr) << path;
        EXPECT_EQ(message, path + " is not a SCSI generic device (/dev/sgN)");
    }
    EXPECT_EQ(scratch.read("v.txt"), bytes);
}

TEST(SgOpen, BusyBlockDeviceIsOfferedReadOnly)
{
    struct OpenCase {
        int blockAnswer;
        bool readOnly;
    };
    const OpenCase cases[] = {{5, false}, {-EBUSY, true}, {-ENOENT, false}};
    for (const OpenCase& c : cases) {
        FakeSg sg;
        sg.nodes["/dev/sg1"] = FakeNode{};
        sg.nodes["/dev/sdb"] = FakeNode{S_IFBLK | 0660, makedev(8, 16), c.blockAnswer};
        std::string message;
        std::unique_ptr<ScsiDevice> device = OpenSgDevice(sg, "/dev/sg1", "/dev/sdb", message);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(sg.opened, (std::vector<std::string>{"/dev/sg1 ro", "/dev/sg1 rw", "/dev/sdb ro excl"}));
        DeviceRequest write;
        write.cdb[0] = 0x2A;
        write.cdbLength = 10;
        device->start(write);
        DeviceOutcome outcome;
        sg.ready_.push_back({0, SgAnswer{}});
        ASSERT_TRUE(device->poll(outcome));
        EXPECT_EQ(sg.submitted.size(), c.readOnly ? 0u : 1u);
        EXPECT_EQ(outcome.sense[2], c.readOnly ? 0x07 : 0x00);
        if (c.blockAnswer >= 0) {
            EXPECT_EQ(sg.closed, (std::vector<int>{8, c.blockAnswer}));
        }
    }
}

TEST(SgOpen, OnlyAGenericDeviceIsOpenedForWriting)
{
    const FakeNode generic;
    FakeNode regular = generic;
    regular.mode = S_IFREG | 0644;
    regular.rdev = 0;
    FakeNode null = generic;
    null.rdev = makedev(1, 3);
    FakeNode loop = generic;
    loop.mode = S_IFBLK | 0660;
    loop.rdev = makedev(7, 0);
    FakeNode fifo = regular;
    fifo.mode = S_IFIFO | 0600;
    FakeNode noVersion = generic;
    noVersion.versionAnswer = -ENOTTY;
    FakeNode oldDriver = generic;
    oldDriver.version = 20434;
    FakeNode readOnlyRefused = generic;
    readOnlyRefused.readOnlyFd = -EACCES;
    FakeNode readWriteRefused = generic;
    readWriteRefused.readWriteFd = -EACCES;
    FakeNode otherGeneric = generic;
    otherGeneric.rdev = makedev(SCSI_GENERIC_MAJOR, 4);

    const std::string refused = "/dev/x is not a SCSI generic device (/dev/sgN)";
    struct OpenCase {
        const char* what;
        FakeNode node;
        int swappedFd;          // a descriptor that shows otherGeneric, or -1
        std::string message;    // empty: opened
        std::vector<std::string> opened;
        std::vector<int> closed;
    };
    const OpenCase cases[] = {
        {"sg device", generic, -1, "", {"/dev/x ro", "/dev/x rw"}, {8}},
        {"regular file", regular, -1, refused, {}, {}},
        {"null device", null, -1, refused, {}, {}},
        {"block device", loop, -1, refused, {}, {}},
        {"fifo", fifo, -1, refused, {}, {}},
        {"no version answer", noVersion, -1, refused, {"/dev/x ro"}, {8}},
        {"driver before version 3", oldDriver, -1, refused, {"/dev/x ro"}, {8}},
        {"read-only open refused", readOnlyRefused, -1, "/dev/x: Permission denied", {"/dev/x ro"}, {}},
        {"read/write open refused", readWriteRefused, -1, "/dev/x: Permission denied", {"/dev/x ro", "/dev/x rw"},
         {8}},
        {"another node once probed", generic, 8, refused, {"/dev/x ro"}, {8}},
        {"another node once opened", generic, 9, refused, {"/dev/x ro", "/dev/x rw"}, {8, 9}},
    };
    for (const OpenCase& c : cases) {
        FakeSg sg;
        sg.nodes["/dev/x"] = c.node;
        if (c.swappedFd >= 0) {
            sg.shownByDescriptor[c.swappedFd] = otherGeneric;
        }
        std::string message;
        std::unique_ptr<ScsiDevice> device = OpenSgDevice(sg, "/dev/x", "", message);
        EXPECT_EQ(device == nullptr, !c.message.empty()) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(sg.opened, c.opened) << c.what;
        EXPECT_EQ(sg.closed, c.closed) << c.what;
    }

    FakeSg none;
    std::string message;
    EXPECT_EQ(OpenSgDevice(none, "/dev/sg7", "", message), nullptr);
    EXPECT_EQ(message, "/dev/sg7: No such file or directory");
    EXPECT_TRUE(none.opened.empty());
}

} // namespace
