#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/result_code.h"
#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "tests/support/scsi_fixture.h"

namespace {

using Call = std::function<uint16_t(ScsiStatus&, AdapterHandle*, uint8_t, std::span<uint8_t>)>;

struct BuilderCase {
    const char* name;
    Call call;
    std::vector<uint8_t> cdb;
    DirectionCode direction;
    uint32_t transferLength;
    std::vector<uint8_t> dataOut = {};   // checked when not empty
};

uint32_t dataLengthOf(const std::vector<uint8_t>& block)
{
    return block[srb::kDataLength] | block[srb::kDataLength + 1] << 8 | block[srb::kDataLength + 2] << 16 |
           static_cast<uint32_t>(block[srb::kDataLength + 3]) << 24;
}

TargetEntry logEntry(uint8_t target, uint16_t recordSize)
{
    TargetEntry entry;
    entry.targetId = target;
    entry.layout.blockSize = recordSize;
    return entry;
}

const std::vector<BuilderCase>& builderCases()
{
    using S = ScsiStatus;
    using A = AdapterHandle*;
    using B = std::span<uint8_t>;
    static const std::vector<BuilderCase> cases = {
        {"TestUnitReady", [](S& s, A a, uint8_t t, B) { return ScsiTestUnitReady(s, a, t); },
         {0x00, 0, 0, 0, 0, 0}, directionNone, 0},
        {"RezeroUnit", [](S& s, A a, uint8_t t, B) { return ScsiRezeroUnit(s, a, t); },
         {0x01, 0, 0, 0, 0, 0}, directionNone, 0},
        {"RequestSense", [](S& s, A a, uint8_t t, B b) { return ScsiRequestSense(s, a, t, 32, b); },
         {0x03, 0, 0, 0, 0x20, 0}, directionIn, 32},
        {"FormatUnit immediate, complete list",
         [](S& s, A a, uint8_t t, B) { return ScsiFormatUnit(s, a, t, 1, 1, 0xFF); },
         {0x04, 0x18, 0, 0, 0, 0}, directionOut, 4, {0x00, 0xFE, 0x00, 0x00}},
        {"FormatUnit plain", [](S& s, A a, uint8_t t, B) { return ScsiFormatUnit(s, a, t, 0, 0, 0x13); },
         {0x04, 0x10, 0, 0, 0, 0}, directionOut, 4, {0x00, 0x10, 0x00, 0x00}},
        {"ReassignBlocks", [](S& s, A a, uint8_t t, B) { return ScsiReassignBlocks(s, a, t, 0x01020304); },
         {0x07, 0, 0, 0, 0, 0}, directionOut, 8, {0, 0, 0, 4, 0x01, 0x02, 0x03, 0x04}},
        {"Inquiry", [](S& s, A a, uint8_t t, B b) { return ScsiInquiry(s, a, t, 1, 0x80, 255, b); },
         {0x12, 0x01, 0x80, 0, 0xFF, 0}, directionIn, 255},
        {"ModeSelect6 save pages", [](S& s, A a, uint8_t t, B b) { return ScsiModeSelect6(s, a, t, 1, 0x18, b); },
         {0x15, 0x11, 0, 0, 0x18, 0}, directionOut, 0x18},
        {"ModeSense6 default values", [](S& s, A a, uint8_t t, B b) { return ScsiModeSense6(s, a, t, 2, 0x3F, 0xFF, b); },
         {0x1A, 0, 0xBF, 0, 0xFF, 0}, directionIn, 0xFF},
        {"StartStopUnit", [](S& s, A a, uint8_t t, B) { return ScsiStartStopUnit(s, a, t, 1, 1); },
         {0x1B, 0x01, 0, 0, 0x01, 0}, directionNone, 0},
        {"ReceiveDiagnostic", [](S& s, A a, uint8_t t, B b) { return ScsiReceiveDiagnostic(s, a, t, 0x40, b); },
         {0x1C, 0, 0, 0, 0x40, 0}, directionIn, 0x40},
        {"SendDiagnostic self-test 1", [](S& s, A a, uint8_t t, B b) { return ScsiSendDiagnostic(s, a, t, 1, b); },
         {0x1D, 0x14, 0, 0, 0, 0}, directionNone, 0},
        {"SendDiagnostic self-test 0", [](S& s, A a, uint8_t t, B b) { return ScsiSendDiagnostic(s, a, t, 0, b); },
         {0x1D, 0x10, 0, 0, 0x0E, 0}, directionOut, 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"ReadCapacity PMI 0 sends LBA 0",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadCapacity(s, a, t, 0, 0x12345678, b); },
         {0x25, 0, 0, 0, 0, 0, 0, 0, 0x00, 0}, directionIn, 8},
        {"ReadCapacity PMI 1", [](S& s, A a, uint8_t t, B b) { return ScsiReadCapacity(s, a, t, 1, 0x12345678, b); },
         {0x25, 0, 0x12, 0x34, 0x56, 0x78, 0, 0, 0x01, 0}, directionIn, 8},
        {"Read10 of 64 KiB", [](S& s, A a, uint8_t t, B b) { return ScsiRead10(s, a, t, 0x00ABCDEF, 128, b, 512); },
         {0x28, 0, 0x00, 0xAB, 0xCD, 0xEF, 0, 0x00, 0x80, 0}, directionIn, 65536},
        {"Write10 FUA and DPO", [](S& s, A a, uint8_t t, B b) { return ScsiWrite10(s, a, t, 1, 1, 5, 2, b, 512); },
         {0x2A, 0x18, 0, 0, 0, 0x05, 0, 0, 0x02, 0}, directionOut, 1024},
        {"Write10 FUA only", [](S& s, A a, uint8_t t, B b) { return ScsiWrite10(s, a, t, 1, 0, 5, 2, b, 512); },
         {0x2A, 0x08, 0, 0, 0, 0x05, 0, 0, 0x02, 0}, directionOut, 1024},
        {"Seek10", [](S& s, A a, uint8_t t, B) { return ScsiSeek10(s, a, t, 0x01020304); },
         {0x2B, 0, 0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0}, directionNone, 0},
        {"WriteAndVerify byte check and DPO",
         [](S& s, A a, uint8_t t, B b) { return ScsiWriteAndVerify(s, a, t, 1, 1, 7, 1, b, 520); },
         {0x2E, 0x12, 0, 0, 0, 0x07, 0, 0, 0x01, 0}, directionOut, 520},
        {"Verify10", [](S& s, A a, uint8_t t, B) { return ScsiVerify10(s, a, t, 0x0102, 9); },
         {0x2F, 0, 0, 0, 0, 0x09, 0, 0x01, 0x02, 0}, directionNone, 0x0102},
        {"PreFetch", [](S& s, A a, uint8_t t, B) { return ScsiPreFetch(s, a, t, 1, 3, 0x10); },
         {0x34, 0x02, 0, 0, 0, 0x10, 0, 0, 0x03, 0}, directionNone, 3},
        {"SynchronizeCache", [](S& s, A a, uint8_t t, B) { return ScsiSynchronizeCache(s, a, t, 1, 0, 0); },
         {0x35, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, 0},
        {"ReadDefectData10 format 4",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadDefectData10(s, a, t, 0x200, 1, 1, 4, b); },
         {0x37, 0, 0x1C, 0, 0, 0, 0, 0x02, 0x00, 0}, directionIn, 0x200},
        {"ReadDefectData10 format 5",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadDefectData10(s, a, t, 4, 1, 0, 5, b); },
         {0x37, 0, 0x0D, 0, 0, 0, 0, 0, 0x04, 0}, directionIn, 4},
        {"ReadDefectData10 format 3",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadDefectData10(s, a, t, 4, 0, 0, 3, b); },
         {0x37, 0, 0x05, 0, 0, 0, 0, 0, 0x04, 0}, directionIn, 4},
        {"WriteBuffer drops the offset's high byte",
         [](S& s, A a, uint8_t t, B b) { return ScsiWriteBuffer(s, a, t, 0x15, 0x102, 0xAB123456, 0x8000, b); },
         {0x3B, 0x05, 0x02, 0x12, 0x34, 0x56, 0x00, 0x80, 0x00, 0}, directionOut, 0x8000},
        {"ReadBuffer", [](S& s, A a, uint8_t t, B b) { return ScsiReadBuffer(s, a, t, 3, 0, 0, 4, b); },
         {0x3C, 0x03, 0, 0, 0, 0, 0, 0, 0x04, 0}, directionIn, 4},
        {"ReadLong", [](S& s, A a, uint8_t t, B b) { return ScsiReadLong(s, a, t, 0x210, 0x20, b); },
         {0x3E, 0, 0, 0, 0, 0x20, 0, 0x02, 0x10, 0}, directionIn, 0x210},
        {"WriteLong", [](S& s, A a, uint8_t t, B b) { return ScsiWriteLong(s, a, t, 0x210, 0x20, b); },
         {0x3F, 0, 0, 0, 0, 0x20, 0, 0x02, 0x10, 0}, directionOut, 0x210},
        {"ChangeDefinition selector 1", [](S& s, A a, uint8_t t, B) { return ScsiChangeDefinition(s, a, t, 1); },
         {0x40, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0}, directionNone, 0},
        {"ChangeDefinition selector 2", [](S& s, A a, uint8_t t, B) { return ScsiChangeDefinition(s, a, t, 2); },
         {0x40, 0, 0x01, 0x03, 0, 0, 0, 0, 0, 0}, directionNone, 0},
        {"WriteSame", [](S& s, A a, uint8_t t, B b) { return ScsiWriteSame(s, a, t, 8, 0x100, b, 512); },
         {0x41, 0, 0, 0, 0x01, 0x00, 0, 0, 0x08, 0}, directionOut, 512},
        {"LogSelect", [](S& s, A a, uint8_t t, B b) { return ScsiLogSelect(s, a, t, 1, 1, 1, 0x10, b); },
         {0x4C, 0x03, 0x40, 0, 0, 0, 0, 0, 0x10, 0}, directionOut, 0x10},
        {"LogSense vendor page",
         [](S& s, A a, uint8_t t, B b) { return ScsiLogSense(s, a, t, 1, 0x3A, 0x0102, 0x200, b, 1); },
         {0x4D, 0, 0x7A, 0x5A, 0x4C, 0x01, 0x02, 0x02, 0x00, 0}, directionIn, 0x200},
        {"LogSense standard page",
         [](S& s, A a, uint8_t t, B b) { return ScsiLogSense(s, a, t, 1, 0x3A, 0x0102, 0x200, b, 0); },
         {0x4D, 0, 0x7A, 0, 0, 0x01, 0x02, 0x02, 0x00, 0}, directionIn, 0x200},
        {"Reserve10", [](S& s, A a, uint8_t t, B) { return ScsiReserve10(s, a, t); },
         {0x56, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, 0},
        {"Release10", [](S& s, A a, uint8_t t, B) { return ScsiRelease10(s, a, t); },
         {0x57, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, 0},
        {"ReadDefectData12 bytes from index",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadDefectData12(s, a, t, 0x1234, 1, 0, 1, b); },
         {0xB7, 0x0C, 0, 0, 0, 0, 0x00, 0x00, 0x12, 0x34, 0, 0}, directionIn, 0x1234},
        {"ReadDefectData12 physical sector",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadDefectData12(s, a, t, 8, 0, 1, 0, b); },
         {0xB7, 0x15, 0, 0, 0, 0, 0, 0, 0, 0x08, 0, 0}, directionIn, 8},
        {"ReadRamWord", [](S& s, A a, uint8_t t, B b) { return ScsiReadRamWord(s, a, t, 0x1234, b); },
         {0xC4, 0, 0x12, 0x34, 0, 0}, directionIn, 2},
        {"ReadDriveLog", [](S& s, A a, uint8_t t, B b) { return ScsiReadDriveLog(s, a, logEntry(t, 0x40), 0x11223344, 3, b); },
         {0xE0, 0x02, 0x11, 0x22, 0x33, 0x44, 0, 0x00, 0x03, 0}, directionIn, 0xC0},
    };
    return cases;
}

struct BuildersTest : ScsiFixture {
    std::vector<uint8_t> buffer = std::vector<uint8_t>(65536);
    // The bytes a data-out command takes from the caller: 00h, 01h, 02h, ...
    void refill()
    {
        for (size_t i = 0; i < buffer.size(); ++i) {
            buffer[i] = static_cast<uint8_t>(i);
        }
    }
};

TEST_F(BuildersTest, EachBuilderSendsItsCdbDirectionAndTransferLength)
{
    for (const BuilderCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        const size_t sent = manager.blocks.size();
        refill();
        ASSERT_EQ(c.call(status, &handle, kDriveId, buffer), rcOk);
        ASSERT_EQ(manager.blocks.size(), sent + 1);
        const std::vector<uint8_t>& block = lastBlock();
        ASSERT_EQ(block.size(), srb::executeSize(c.cdb.size()));
        EXPECT_EQ(block[srb::kCdbLength], c.cdb.size());
        EXPECT_EQ(std::vector<uint8_t>(block.begin() + srb::kCdb, block.begin() + srb::kCdb + c.cdb.size()), c.cdb);
        EXPECT_EQ(block[srb::kFlags], c.direction);
        EXPECT_EQ(dataLengthOf(block), c.transferLength);
        EXPECT_EQ(block[srb::kTarget], kDriveId);
        if (!c.dataOut.empty()) {
            EXPECT_EQ(drive->dataOut.back(), c.dataOut);
        }
    }
}

struct RuleCase {
    const char* name;
    Call call;
    DeviceOutcome outcome;
    uint16_t result;
    uint16_t completion;
};

TEST_F(BuildersTest, ResultRulesDecideWhatCountsAsSuccess)
{
    using S = ScsiStatus;
    using A = AdapterHandle*;
    using B = std::span<uint8_t>;
    const DeviceOutcome underrun{srbDoneWithError, hostDataOverUnderrun, targetGood, {}};
    const DeviceOutcome underrunCheck{srbDoneWithError, hostDataOverUnderrun, targetCheckCondition, {}};
    const DeviceOutcome conditionMet{srbDoneWithError, hostOk, targetConditionMet, {}};
    const Call inquiry = [](S& s, A a, uint8_t t, B b) { return ScsiInquiry(s, a, t, 0, 0, 255, b); };
    const Call read = [](S& s, A a, uint8_t t, B b) { return ScsiRead10(s, a, t, 0, 1, b, 512); };
    const Call verify = [](S& s, A a, uint8_t t, B) { return ScsiVerify10(s, a, t, 1, 0); };
    const RuleCase cases[] = {
        {"Inquiry underrun", inquiry, underrun, rcOk, srbDoneWithError},
        {"Inquiry underrun with check condition", inquiry, underrunCheck, rcCommandError, srbDoneWithError},
        {"ModeSense6 underrun", [](S& s, A a, uint8_t t, B b) { return ScsiModeSense6(s, a, t, 0, 8, 255, b); },
         underrun, rcOk, srbDoneWithError},
        {"LogSense underrun",
         [](S& s, A a, uint8_t t, B b) { return ScsiLogSense(s, a, t, 1, 0, 0, 0x400, b, 0); }, underrun, rcOk,
         srbDoneWithError},
        {"LogSelect underrun", [](S& s, A a, uint8_t t, B b) { return ScsiLogSelect(s, a, t, 1, 0, 0, 8, b); },
         underrun, rcOk, srbDoneWithError},
        {"Read10 underrun", read, underrun, rcCommandError, srbDoneWithError},
        {"ReadDefectData10 underrun",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadDefectData10(s, a, t, 0x200, 1, 1, 4, b); }, underrun, rcOk,
         srbDoneWithError},
        {"ReadDefectData12 underrun",
         [](S& s, A a, uint8_t t, B b) { return ScsiReadDefectData12(s, a, t, 0x200, 1, 1, 0, b); }, underrun, rcOk,
         srbDoneWithError},
        {"ReceiveDiagnostic underrun", [](S& s, A a, uint8_t t, B b) { return ScsiReceiveDiagnostic(s, a, t, 14, b); },
         underrun, rcOk, srbDoneWithError},
        {"RequestSense underrun", [](S& s, A a, uint8_t t, B b) { return ScsiRequestSense(s, a, t, 32, b); },
         underrun, rcCommandError, srbDoneWithError},
        {"Verify10 condition met", verify, conditionMet, rcOk, srbDone},
        {"PreFetch condition met", [](S& s, A a, uint8_t t, B) { return ScsiPreFetch(s, a, t, 0, 1, 0); },
         conditionMet, rcOk, srbDone},
        {"ReadLong condition met", [](S& s, A a, uint8_t t, B b) { return ScsiReadLong(s, a, t, 4, 0, b); },
         conditionMet, rcOk, srbDone},
        {"Read10 condition met", read, conditionMet, rcCommandError, srbDoneWithError},
        {"Inquiry condition met", inquiry, conditionMet, rcCommandError, srbDoneWithError},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        drive->outcome = c.outcome;
        EXPECT_EQ(c.call(status, &handle, kDriveId, buffer), c.result);
        EXPECT_EQ(status.completion, c.completion);
        EXPECT_EQ(status.hostStatus, c.outcome.hostStatus);
        EXPECT_EQ(status.targetStatus, c.outcome.targetStatus);
    }
}

TEST_F(BuildersTest, TheStatusRecordCountsTheBytesTheDriveMoved)
{
    DeviceOutcome shortAnswer{srbDoneWithError, hostDataOverUnderrun, targetGood, {}};
    shortAnswer.residual = 0x1000 - 24;
    drive->outcome = shortAnswer;
    ASSERT_EQ(ScsiReadDefectData12(status, &handle, kDriveId, 0x1000, 1, 1, 0, buffer), rcOk);
    EXPECT_EQ(status.transferred, 24u);

    drive->outcome = DeviceOutcome{};
    ASSERT_EQ(ScsiReadBuffer(status, &handle, kDriveId, 0, 0, 0, 300, buffer), rcOk);
    EXPECT_EQ(status.transferred, 300u);
    ASSERT_EQ(ScsiTestUnitReady(status, &handle, kDriveId), rcOk);
    EXPECT_EQ(status.transferred, 0u);

    // A residual larger than the request, or no device at all: nothing came.
    shortAnswer.residual = 0xFFFFFFFF;
    drive->outcome = shortAnswer;
    ASSERT_EQ(ScsiReceiveDiagnostic(status, &handle, kDriveId, 14, buffer), rcOk);
    EXPECT_EQ(status.transferred, 0u);
    ASSERT_EQ(ScsiReadBuffer(status, &handle, 5, 0, 0, 0, 300, buffer), rcCommandError);
    EXPECT_EQ(status.transferred, 0u);
}

TEST_F(BuildersTest, ABufferShorterThanTheTransferIsRefusedBeforeSending)
{
    status.completion = 0x55;
    std::vector<uint8_t> small(1000);
    EXPECT_EQ(ScsiRead10(status, &handle, kDriveId, 0, 2, small, 512), rcFailed);
    EXPECT_EQ(ScsiReadDriveLog(status, &handle, logEntry(kDriveId, 0x400), 0, 1, small), rcFailed);
    EXPECT_EQ(ScsiSendDiagnostic(status, &handle, kDriveId, 0, std::span<uint8_t>(small).first(13)), rcFailed);
    EXPECT_TRUE(manager.blocks.empty());
    EXPECT_EQ(status.completion, 0x55);
}

TEST_F(BuildersTest, TransportCodesOtherThanZeroAndFourBecomeOne)
{
    EXPECT_EQ(BuilderResult(rcBadCdbLength, status, resultStandard), rcFailed);
    EXPECT_EQ(BuilderResult(rcNoMemory, status, resultUnderrunAccepted), rcFailed);
    status.targetStatus = targetConditionMet;
    EXPECT_EQ(BuilderResult(rcNoMemory, status, resultConditionMetAccepted), rcFailed);
}

} // namespace
