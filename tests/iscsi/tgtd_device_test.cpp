#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/aspi/iscsi/iscsi_device.h"
#include "tests/iscsi/tgtd_target.h"
#include "tests/support/device_request.h"

namespace {

// A guard against a hang, not a measurement: a request that has not ended
// after this long fails the test.
constexpr auto kHangGuard = std::chrono::seconds(20);

struct Ended {
    DeviceOutcome outcome;
    bool ended = false;
};

Ended runOn(ScsiDevice& device, std::vector<uint8_t> cdb, DirectionCode direction = directionNone,
          std::span<uint8_t> data = {})
{
    device.start(RequestOf(cdb, direction, data));
    Ended run;
    auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    while (!(run.ended = device.poll(run.outcome)) && std::chrono::steady_clock::now() < giveUp) {
    }
    return run;
}

Ended resetOn(ScsiDevice& device)
{
    DeviceRequest request;
    request.kind = deviceReset;
    device.start(request);
    Ended run;
    auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    while (!(run.ended = device.poll(run.outcome)) && std::chrono::steady_clock::now() < giveUp) {
    }
    return run;
}

std::unique_ptr<ScsiDevice> openLun(const TgtdTarget& tgtd, int target)
{
    std::string message;
    std::unique_ptr<ScsiDevice> device = OpenIscsiDevice(tgtd.lunUrl(target), message);
    EXPECT_NE(device, nullptr) << message;
    return device;
}

// Test Unit Ready until the unit attentions of a new session are taken.
void settle(ScsiDevice& device)
{
    for (int i = 0; i < 4; ++i) {
        if (runOn(device, {0x00, 0, 0, 0, 0, 0}).outcome.completion == srbDone) {
            return;
        }
    }
    ADD_FAILURE() << "the LUN did not become ready";
}

TEST(Tgtd, InquiryAndReadCapacity)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::unique_ptr<ScsiDevice> device = openLun(tgtd, 1);
    std::vector<uint8_t> inquiry(36, 0xEE);
    Ended run = runOn(*device, {0x12, 0, 0, 0, 36, 0}, directionIn, inquiry);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.completion, srbDone);
    EXPECT_EQ(inquiry[0], 0x00);   // direct access, connected
    EXPECT_EQ(std::string(inquiry.begin() + 8, inquiry.begin() + 16), "IET     ");
    EXPECT_EQ(std::string(inquiry.begin() + 16, inquiry.begin() + 32), "VIRTUAL-DISK    ");

    settle(*device);
    std::vector<uint8_t> capacity(8, 0xEE);
    run = runOn(*device, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionIn, capacity);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.completion, srbDone);
    uint32_t blocks = std::stoul(tgtd.values.at("megabytes")) * 2048;
    uint32_t last = blocks - 1;
    EXPECT_EQ(capacity, (std::vector<uint8_t>{uint8_t(last >> 24), uint8_t(last >> 16), uint8_t(last >> 8),
                                              uint8_t(last), 0x00, 0x00, 0x02, 0x00}));
}

TEST(Tgtd, WriteThenReadBack)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::unique_ptr<ScsiDevice> device = openLun(tgtd, 2);
    settle(*device);
    std::vector<uint8_t> written(2 * 512);
    for (size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    Ended run = runOn(*device, {0x2A, 0, 0, 0, 0x10, 0x00, 0, 0, 2, 0}, directionOut, written);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.completion, srbDone);
    std::vector<uint8_t> read(written.size(), 0);
    run = runOn(*device, {0x28, 0, 0, 0, 0x10, 0x00, 0, 0, 2, 0}, directionIn, read);
    EXPECT_EQ(run.outcome.completion, srbDone);
    EXPECT_EQ(read, written);
}

// Mode Sense (6) of page 08h with the page control bits pc: the page's
// WCE bit.
bool cachingWce(ScsiDevice& device, uint8_t pc, std::vector<uint8_t>& answer)
{
    answer.assign(255, 0);
    Ended ended = runOn(device, {0x1A, 0x08, static_cast<uint8_t>(pc << 6 | 0x08), 0, 255, 0}, directionIn, answer);
    EXPECT_EQ(ended.outcome.completion, srbDoneWithError) << "a short answer reports the underrun";
    EXPECT_EQ(ended.outcome.hostStatus, hostDataOverUnderrun);
    EXPECT_EQ(answer[4] & 0x3F, 0x08);
    return (answer[6] & 0x04) != 0;
}

TEST(Tgtd, CachingPageAndModeSelectOfWce)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::unique_ptr<ScsiDevice> device = openLun(tgtd, 2);
    settle(*device);
    std::vector<uint8_t> page;
    EXPECT_TRUE(cachingWce(*device, 1, page)) << "WCE is changeable";
    bool wce = cachingWce(*device, 0, page);
    // Mode Select (6) with PF: no block descriptor, page 08h with WCE flipped.
    size_t pageLength = page[5] + 2u;
    std::vector<uint8_t> list(4 + pageLength, 0);
    std::copy(page.begin() + 4, page.begin() + 4 + static_cast<long>(pageLength), list.begin() + 4);
    list[4] &= 0x3F;
    list[6] ^= 0x04;
    Ended select = runOn(*device, {0x15, 0x10, 0, 0, static_cast<uint8_t>(list.size()), 0}, directionOut, list);
    EXPECT_EQ(select.outcome.completion, srbDone);
    EXPECT_NE(cachingWce(*device, 0, page), wce);
    list[6] ^= 0x04;
    runOn(*device, {0x15, 0x10, 0, 0, static_cast<uint8_t>(list.size()), 0}, directionOut, list);
    EXPECT_EQ(cachingWce(*device, 0, page), wce);
}

TEST(Tgtd, StartStopUnit)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::unique_ptr<ScsiDevice> device = openLun(tgtd, 2);
    settle(*device);
    EXPECT_EQ(runOn(*device, {0x1B, 0, 0, 0, 0x00, 0}).outcome.completion, srbDone);
    EXPECT_EQ(runOn(*device, {0x1B, 0, 0, 0, 0x01, 0}).outcome.completion, srbDone);
    EXPECT_EQ(runOn(*device, {0x00, 0, 0, 0, 0, 0}).outcome.completion, srbDone);
}

TEST(Tgtd, UnsupportedCommandAnswersIllegalRequest)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::unique_ptr<ScsiDevice> device = openLun(tgtd, 1);
    settle(*device);
    std::vector<uint8_t> list(4);
    Ended run = runOn(*device, {0x37, 0, 0x1E, 0, 0, 0, 0, 0, 4, 0}, directionIn, list);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.completion, srbDoneWithError);
    EXPECT_EQ(run.outcome.targetStatus, targetCheckCondition);
    EXPECT_EQ(run.outcome.sense[0] & 0x7F, 0x70);
    EXPECT_EQ(run.outcome.sense[2] & 0x0F, 0x05);
    EXPECT_EQ(run.outcome.sense[12], 0x20);
    EXPECT_EQ(run.outcome.sense[13], 0x00);
}

TEST(Tgtd, LunResetLeavesAUnitAttention)
{
    const TgtdTarget& tgtd = SharedTgtd();
    TGTD_OR_SKIP(tgtd);
    std::unique_ptr<ScsiDevice> device = openLun(tgtd, 1);
    settle(*device);
    Ended reset = resetOn(*device);
    ASSERT_TRUE(reset.ended);
    EXPECT_EQ(reset.outcome.completion, srbDone);
    Ended first = runOn(*device, {0x00, 0, 0, 0, 0, 0});
    EXPECT_EQ(first.outcome.targetStatus, targetCheckCondition);
    EXPECT_EQ(first.outcome.sense[2] & 0x0F, 0x06);
    EXPECT_EQ(first.outcome.sense[12], 0x29);
    EXPECT_EQ(runOn(*device, {0x00, 0, 0, 0, 0, 0}).outcome.completion, srbDone);
}

TEST(Tgtd, KilledTargetFailsTheRequestInFlight)
{
    const std::string dir = TgtdDirectory() + "-killed";
    TgtdTarget tgtd = ReadTgtd(dir, true);
    TGTD_OR_SKIP(tgtd);
    std::unique_ptr<ScsiDevice> device = openLun(tgtd, 1);
    settle(*device);
    pid_t pid = std::stoi(tgtd.values.at("pid"));
    // Stopped, tgtd takes the request and never answers; then it dies.
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    std::vector<uint8_t> data(65536);
    DeviceRequest request;
    request.cdb = {0x28, 0, 0, 0, 0, 0, 0, 0, 128, 0};
    request.cdbLength = 10;
    request.direction = directionIn;
    request.data = data;
    device->start(request);
    DeviceOutcome outcome;
    for (int i = 0; i < 50; ++i) {
        ASSERT_FALSE(device->poll(outcome));
    }
    ::kill(pid, SIGKILL);
    auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    bool ended = false;
    while (!(ended = device->poll(outcome)) && std::chrono::steady_clock::now() < giveUp) {
    }
    StopTgtd(dir);
    ASSERT_TRUE(ended) << "no outcome after the target died";
    EXPECT_EQ(outcome.completion, srbDoneWithError);
    EXPECT_EQ(outcome.hostStatus, hostSelectionTimeout);
    // Later requests fail too, after the bounded reconnects.
    Ended next = runOn(*device, {0x00, 0, 0, 0, 0, 0});
    ASSERT_TRUE(next.ended);
    EXPECT_EQ(next.outcome.hostStatus, hostSelectionTimeout);
}

} // namespace
