#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "platform/aspi/sg_device.h"

namespace {

// What the fake kernel answers for one submitted request.
struct SgAnswer {
    uint8_t status = 0;
    uint16_t host = 0;
    uint16_t driver = 0;
    int resid = 0;
    std::vector<uint8_t> sense;
    std::vector<uint8_t> data;
};

class FakeSg : public SgSystem {
public:
    std::map<std::string, int> openAnswers;   // path -> descriptor or -errno
    std::vector<std::string> opened;
    std::vector<int> closed;
    std::vector<sg_io_hdr> submitted;
    std::vector<std::vector<uint8_t>> cdbs;
    std::vector<std::vector<uint8_t>> dataOut;
    int submitAnswer = 0;
    int resetAnswer = 0;
    int resets = 0;
    // Answers ready to be read: the index of the submitted request and what it gets.
    std::deque<std::pair<size_t, SgAnswer>> ready_;

    int open(const std::string& path, int flags) override
    {
        opened.push_back(path + ((flags & O_EXCL) != 0 ? " excl" : ""));
        auto it = openAnswers.find(path);
        return it == openAnswers.end() ? -ENOENT : it->second;
    }
    void close(int fd) override { closed.push_back(fd); }
    int submit(int, sg_io_hdr& header) override
    {
        if (submitAnswer != 0) {
            return submitAnswer;
        }
        submitted.push_back(header);
        cdbs.emplace_back(header.cmdp, header.cmdp + header.cmd_len);
        auto* data = static_cast<uint8_t*>(header.dxferp);
        dataOut.emplace_back(data, data + (header.dxfer_direction == SG_DXFER_TO_DEV ? header.dxfer_len : 0));
        return 0;
    }
    bool ready(int, int) override { return !ready_.empty(); }
    int receive(int, sg_io_hdr& header) override
    {
        if (ready_.empty()) {
            return -EAGAIN;
        }
        auto [index, answer] = ready_.front();
        ready_.pop_front();
        header = submitted[index];
        header.status = answer.status;
        header.host_status = answer.host;
        header.driver_status = answer.driver;
        header.resid = answer.resid;
        header.sb_len_wr = static_cast<unsigned char>(std::min<size_t>(answer.sense.size(), header.mx_sb_len));
        std::copy_n(answer.sense.begin(), header.sb_len_wr, static_cast<unsigned char*>(header.sbp));
        std::copy_n(answer.data.begin(), std::min<size_t>(answer.data.size(), header.dxfer_len),
                    static_cast<unsigned char*>(header.dxferp));
        return 0;
    }
    int resetDevice(int) override
    {
        ++resets;
        return resetAnswer;
    }
};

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
    }
}

TEST(SgOutcome, TimeoutsByOpcode)
{
    EXPECT_EQ(SgTimeoutMilliseconds(0x28), 60u * 1000);
    EXPECT_EQ(SgTimeoutMilliseconds(0x04), 4u * 3600 * 1000);
    EXPECT_EQ(SgTimeoutMilliseconds(0x3B), 10u * 60 * 1000);
}

class SgDeviceTest : public ::testing::Test {
protected:
    FakeSg sg;
    std::unique_ptr<ScsiDevice> device;

    void SetUp() override
    {
        sg.openAnswers["/dev/sg3"] = 9;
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
    EXPECT_EQ(sg.submitted[0].timeout, 60u * 1000);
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
    EXPECT_EQ(sg.submitted[1].timeout, 4u * 3600 * 1000);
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

TEST(SgOpen, BusyBlockDeviceIsOfferedReadOnly)
{
    struct OpenCase {
        int blockAnswer;
        bool readOnly;
    };
    const OpenCase cases[] = {{5, false}, {-EBUSY, true}, {-ENOENT, false}};
    for (const OpenCase& c : cases) {
        FakeSg sg;
        sg.openAnswers["/dev/sg1"] = 4;
        sg.openAnswers["/dev/sdb"] = c.blockAnswer;
        std::string message;
        std::unique_ptr<ScsiDevice> device = OpenSgDevice(sg, "/dev/sg1", "/dev/sdb", message);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(sg.opened, (std::vector<std::string>{"/dev/sg1", "/dev/sdb excl"}));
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
            EXPECT_EQ(sg.closed, std::vector<int>{c.blockAnswer});
        }
    }
}

TEST(SgOpen, MissingDeviceIsNamed)
{
    FakeSg sg;
    std::string message;
    EXPECT_EQ(OpenSgDevice(sg, "/dev/sg7", "", message), nullptr);
    EXPECT_EQ(message, "/dev/sg7: No such file or directory");
}

} // namespace
