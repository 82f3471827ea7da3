#include <gtest/gtest.h>

#include <string>

#include "emulator/disk_model.h"
#include "tests/emulator/disk_fixture.h"

namespace {

struct CommandCase {
    const char* name;
    std::vector<uint8_t> cdb;
    DirectionCode direction;
    std::vector<uint8_t> dataOut;   // data out, or the size of the data-in buffer in zeros
    TargetStatus status;
    HostAdapterStatus host;
    std::vector<uint8_t> sense;     // bytes 2, 12, 13, 15, 16, 17, 20, 21 when checked
    std::vector<uint8_t> dataIn;    // leading bytes of the buffer afterwards
    uint32_t transferred;
};

const std::vector<uint8_t> kNoSenseCheck;
std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

const CommandCase kCases[] = {
    {"test unit ready", {0x00, 0, 0, 0, 0, 0}, directionNone, {}, targetGood, hostOk, kNoSenseCheck, {}, 0},
    {"rezero", {0x01, 0, 0, 0, 0, 0}, directionNone, {}, targetGood, hostOk, kNoSenseCheck, {}, 0},
    {"unknown opcode", {0xD7, 0, 0, 0, 0, 0}, directionNone, {}, targetCheckCondition, hostOk,
     {0x05, 0x20, 0x00, 0xC0, 0x00, 0x00, 0x01, 0x30}, {}, 0},
    {"request sense when all is well", {0x03, 0, 0, 0, 32, 0}, directionIn, Zeros(32), targetGood, hostOk, {},
     {0x70, 0, 0, 0, 0, 0, 0, 0x18}, 32},
    {"request sense cut to its allocation", {0x03, 0, 0, 0, 8, 0}, directionIn, Zeros(8), targetGood, hostOk, {},
     {0x70, 0, 0, 0, 0, 0, 0, 0x18}, 8},
    {"inquiry standard data", {0x12, 0, 0, 0, 36, 0}, directionIn, Zeros(36), targetGood, hostOk, {},
     {0x00, 0x00, 0x02, 0x02, 0x1F, 0, 0, 0x12, 'T', 'E', 'S', 'T', 'V', 'E', 'N', 'D', 'S', 'M', 'A', 'L', 'L', ' ',
      'D', 'I', 'S', 'K', ' ', ' ', ' ', ' ', ' ', ' ', 'R', '1', '.', '0'}, 36},
    {"inquiry of 255 bytes underruns", {0x12, 0, 0, 0, 0xFF, 0}, directionIn, Zeros(255), targetGood,
     hostDataOverUnderrun, {}, {0x00}, 36},
    {"inquiry page without evpd", {0x12, 0, 0x80, 0, 36, 0}, directionIn, Zeros(36), targetCheckCondition, hostOk,
     {0x05, 0x24, 0x00, 0xC0, 0x00, 0x02, 0x01, 0x34}, {}, 0},
    {"inquiry supported pages", {0x12, 1, 0x00, 0, 6, 0}, directionIn, Zeros(6), targetGood, hostOk, {},
     {0x00, 0x00, 0x00, 0x02, 0x00, 0x80}, 6},
    {"inquiry serial page", {0x12, 1, 0x80, 0, 12, 0}, directionIn, Zeros(12), targetGood, hostOk, {},
     {0x00, 0x80, 0x00, 0x08, 'E', 'M', 'U', '0', '0', '0', '0', '1'}, 12},
    {"inquiry unknown page", {0x12, 1, 0xC7, 0, 12, 0}, directionIn, Zeros(12), targetCheckCondition, hostOk,
     {0x05, 0x24, 0x00, 0xC0, 0x00, 0x02, 0x01, 0x34}, {}, 0},
    {"read capacity", {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionIn, Zeros(8), targetGood, hostOk, {},
     {0x00, 0x00, 0x03, 0xE7, 0x00, 0x00, 0x02, 0x00}, 8},
    {"read capacity pmi 0 with an lba", {0x25, 0, 0, 0, 0, 5, 0, 0, 0, 0}, directionIn, Zeros(8),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xC0, 0x00, 0x02, 0x01, 0x34}, {}, 0},
    {"read capacity pmi: end of the cylinder", {0x25, 0, 0, 0, 0, 120, 0, 0, 1, 0}, directionIn, Zeros(8),
     targetGood, hostOk, {}, {0x00, 0x00, 0x00, 199, 0x00, 0x00, 0x02, 0x00}, 8},
    {"read capacity pmi: last cylinder", {0x25, 0, 0, 0, 0x03, 0xE0, 0, 0, 1, 0}, directionIn, Zeros(8),
     targetGood, hostOk, {}, {0x00, 0x00, 0x03, 0xE7}, 8},
    {"read capacity pmi beyond the medium", {0x25, 0, 0, 0, 0x03, 0xE8, 0, 0, 1, 0}, directionIn, Zeros(8),
     targetCheckCondition, hostOk, {0x05, 0x21, 0x00, 0x00, 0x00, 0x00, 0x01, 0x31}, {}, 0},
    {"read past the end", {0x28, 0, 0, 0, 0x03, 0xE7, 0, 0, 2, 0}, directionIn, Zeros(1024),
     targetCheckCondition, hostOk, {0x05, 0x21, 0x00, 0x00, 0x00, 0x00, 0x01, 0x31}, {}, 0},
    {"read of the last block", {0x28, 0, 0, 0, 0x03, 0xE7, 0, 0, 1, 0}, directionIn, Zeros(512), targetGood,
     hostOk, {}, {0x00, 0x00, 0x03, 0xE7, 0x00, 0x00, 0x03, 0xE7}, 512},
    {"read into a short buffer", {0x28, 0, 0, 0, 0, 1, 0, 0, 2, 0}, directionIn, Zeros(700), targetGood,
     hostDataOverUnderrun, {}, {0, 0, 0, 1}, 700},
    {"read with relative address", {0x28, 1, 0, 0, 0, 1, 0, 0, 1, 0}, directionIn, Zeros(512),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xC8, 0x00, 0x01, 0x01, 0x34}, {}, 0},
    {"write with too little data", {0x2A, 0, 0, 0, 0, 1, 0, 0, 2, 0}, directionOut, Zeros(512), targetGood,
     hostDataOverUnderrun, {}, {}, 0},
    {"seek past the end", {0x2B, 0, 0, 0, 0x03, 0xE8, 0, 0, 0, 0}, directionNone, {}, targetCheckCondition,
     hostOk, {0x05, 0x21, 0x00}, {}, 0},
    {"verify without byte check", {0x2F, 0, 0, 0, 0, 0, 0, 0, 100, 0}, directionNone, {}, targetGood, hostOk,
     kNoSenseCheck, {}, 0},
    {"pre-fetch answers condition met", {0x34, 0, 0, 0, 0, 0, 0, 0, 16, 0}, directionNone, {}, targetConditionMet,
     hostOk, kNoSenseCheck, {}, 0},
    {"synchronize cache to the end", {0x35, 0, 0, 0, 0, 10, 0, 0, 0, 0}, directionNone, {}, targetGood, hostOk,
     kNoSenseCheck, {}, 0},
    {"write same with lbdata", {0x41, 2, 0, 0, 0, 0, 0, 0, 1, 0}, directionOut, Zeros(512), targetCheckCondition,
     hostOk, {0x05, 0x24, 0x00, 0xC9, 0x00, 0x01, 0x01, 0x34}, {}, 0},
    {"reserve", {0x56, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, {}, targetGood, hostOk, kNoSenseCheck, {}, 0},
    {"reserve an extent", {0x56, 1, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, {}, targetCheckCondition, hostOk,
     {0x05, 0x24, 0x00, 0xC8, 0x00, 0x01}, {}, 0},
    {"release", {0x57, 0, 0, 0, 0, 0, 0, 0, 0, 0}, directionNone, {}, targetGood, hostOk, kNoSenseCheck, {}, 0},
    {"self-test", {0x1D, 0x14, 0, 0, 0, 0}, directionNone, {}, targetGood, hostOk, kNoSenseCheck, {}, 0},
    {"self-test with a parameter list", {0x1D, 0x14, 0, 0, 0x0E, 0}, directionOut, Zeros(14),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xC0, 0x00, 0x03}, {}, 0},
    {"read buffer descriptor", {0x3C, 3, 0, 0, 0, 0, 0, 0, 4, 0}, directionIn, Zeros(4), targetGood, hostOk, {},
     {0x00, 0x01, 0x00, 0x00}, 4},
    {"read buffer of another buffer id", {0x3C, 2, 1, 0, 0, 0, 0, 0, 4, 0}, directionIn, Zeros(4),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xC0, 0x00, 0x02}, {}, 0},
    {"read buffer past its end", {0x3C, 2, 0, 0, 0xFF, 0xFF, 0, 0, 2, 0}, directionIn, Zeros(2),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xC0, 0x00, 0x03}, {}, 0},
    {"write buffer download mode is not the disk's", {0x3B, 5, 0, 0, 0, 0, 0, 0, 4, 0}, directionOut, Zeros(4),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xC8, 0x00, 0x01}, {}, 0},
    {"mode sense of an unknown page", {0x1A, 0, 0x19, 0, 0xFF, 0}, directionIn, Zeros(255),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xCD, 0x00, 0x02}, {}, 0},
    {"mode sense caching page", {0x1A, 0, 0x08, 0, 0xFF, 0}, directionIn, Zeros(255), targetGood,
     hostDataOverUnderrun, {}, {23, 0, 0, 8, 0, 0, 0x03, 0xE8, 0, 0, 0x02, 0x00, 0x88, 0x0A, 0x04}, 24},
    {"mode select header with a medium type", {0x15, 0x10, 0, 0, 4, 0}, directionOut, {0, 1, 0, 0},
     targetCheckCondition, hostOk, {0x05, 0x26, 0x00, 0x80, 0x00, 0x01, 0x01, 0x22}, {}, 4},
    {"mode select shorter than its header", {0x15, 0x10, 0, 0, 2, 0}, directionOut, {0, 0},
     targetCheckCondition, hostOk, {0x05, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x01, 0x23}, {}, 2},
    {"mode select of a block length the disk cannot take", {0x15, 0x10, 0, 0, 12, 0}, directionOut,
     {0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0x03, 0x00}, targetCheckCondition, hostOk,
     {0x05, 0x26, 0x00, 0x80, 0x00, 0x09}, {}, 12},
    {"mode select of an unknown page", {0x15, 0x10, 0, 0, 8, 0}, directionOut, {0, 0, 0, 0, 0x19, 2, 0, 0},
     targetCheckCondition, hostOk, {0x05, 0x26, 0x00, 0x8D, 0x00, 0x04}, {}, 8},
    {"mode select page of the wrong length", {0x15, 0x10, 0, 0, 8, 0}, directionOut, {0, 0, 0, 0, 0x0A, 2, 0, 0},
     targetCheckCondition, hostOk, {0x05, 0x26, 0x00, 0x80, 0x00, 0x05}, {}, 8},
    {"mode select of a fixed bit", {0x15, 0x10, 0, 0, 12, 0}, directionOut,
     {0, 0, 0, 0, 0x0A, 6, 0x00, 0x04, 0, 0, 0, 0}, targetCheckCondition, hostOk,
     {0x05, 0x26, 0x00, 0x8A, 0x00, 0x07}, {}, 12},
    {"mode select pages without page format", {0x15, 0x00, 0, 0, 12, 0}, directionOut,
     {0, 0, 0, 0, 0x0A, 6, 0x01, 0x00, 0, 0, 0, 0}, targetCheckCondition, hostOk,
     {0x05, 0x24, 0x00, 0xCC, 0x00, 0x01}, {}, 12},
    {"mode select cut inside a page", {0x15, 0x10, 0, 0, 10, 0}, directionOut,
     {0, 0, 0, 0, 0x0A, 6, 0x01, 0x00, 0, 0}, targetCheckCondition, hostOk, {0x05, 0x1A, 0x00}, {}, 10},
    {"format with option bits but no fov", {0x04, 0x10, 0, 0, 0, 0}, directionOut, {0, 0x22, 0, 0},
     targetCheckCondition, hostOk, {0x05, 0x26, 0x00, 0x80, 0x00, 0x01}, {}, 4},
    {"reassign of a block past the end", {0x07, 0, 0, 0, 0, 0}, directionOut, {0, 0, 0, 4, 0, 0, 0x03, 0xE8},
     targetCheckCondition, hostOk, {0x05, 0x21, 0x00}, {}, 8},
    {"reassign list of a broken length", {0x07, 0, 0, 0, 0, 0}, directionOut, {0, 0, 0, 3, 0, 0, 0, 1},
     targetCheckCondition, hostOk, {0x05, 0x26, 0x00, 0x80, 0x00, 0x02}, {}, 4},
    {"read long of a wrong length", {0x3E, 0, 0, 0, 0, 1, 0, 0x02, 0x00, 0}, directionIn, Zeros(512),
     targetCheckCondition, hostOk, {0x25, 0x24, 0x00, 0xC0, 0x00, 0x07}, {}, 0},
    {"read defect data (12) length only", {0xB7, 0x1D, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0}, directionIn, Zeros(8),
     targetGood, hostOk, {}, {0x00, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}, 8},
    {"read defect data (10) grown list is empty", {0x37, 0, 0x0C, 0, 0, 0, 0, 0, 4, 0}, directionIn, Zeros(4),
     targetGood, hostOk, {}, {0x00, 0x0C, 0x00, 0x00}, 4},
    {"read defect data in block format", {0x37, 0, 0x10, 0, 0, 0, 0, 0, 4, 0}, directionIn, Zeros(4),
     targetCheckCondition, hostOk, {0x01, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x06}, {0x00, 0x15, 0x00, 0xC0}, 4},
    {"log sense supported pages", {0x4D, 0, 0x40, 0, 0, 0, 0, 0, 0xFF, 0}, directionIn, Zeros(255), targetGood,
     hostDataOverUnderrun, {}, {0x00, 0x00, 0x00, 0x05, 0x00, 0x02, 0x03, 0x0D, 0x30}, 9},
    {"log sense of a page the disk has not", {0x4D, 0, 0x45, 0, 0, 0, 0, 0, 0xFF, 0}, directionIn, Zeros(255),
     targetCheckCondition, hostOk, {0x05, 0x24, 0x00, 0xCD, 0x00, 0x02}, {}, 0},
    {"log select reset of the counters", {0x4C, 0x02, 0x40, 0, 0, 0, 0, 0, 0, 0}, directionNone, {}, targetGood,
     hostOk, kNoSenseCheck, {}, 0},
    {"log select of a page the disk has not", {0x4C, 0, 0x40, 0, 0, 0, 0, 0, 4, 0}, directionOut,
     {0x37, 0, 0, 0}, targetCheckCondition, hostOk, {0x05, 0x26, 0x00, 0x8D, 0x00, 0x00}, {}, 4},
    {"a 10-byte command in 6 bytes", {0x28, 0, 0, 0, 0, 0}, directionIn, Zeros(512), targetGood,
     hostPhaseSequenceFailure, kNoSenseCheck, {}, 0},
};

TEST(DiskCommands, AnswerEachCdbWithItsStatusSenseAndData)
{
    for (const CommandCase& c : kCases) {
        DiskModel disk(SmallDisk());
        TakeAttention(disk);
        std::vector<uint8_t> data = c.dataOut;
        DiskAnswer answer = disk.execute(c.cdb, c.direction, data);
        EXPECT_EQ(answer.status, c.status) << c.name;
        EXPECT_EQ(answer.host, c.host) << c.name;
        EXPECT_EQ(answer.transferred, c.transferred) << c.name;
        constexpr size_t kSenseBytes[] = {2, 12, 13, 15, 16, 17, 20, 21};
        for (size_t i = 0; i < c.sense.size(); ++i)
            EXPECT_EQ(answer.sense[kSenseBytes[i]], c.sense[i]) << c.name << ", sense byte " << kSenseBytes[i];
        if (c.status == targetCheckCondition) {
            EXPECT_EQ(answer.sense[0] & 0x7F, 0x70) << c.name;
            EXPECT_EQ(answer.sense[7], 0x18) << c.name;
        }
        ASSERT_GE(data.size(), c.dataIn.size()) << c.name;
        for (size_t i = 0; i < c.dataIn.size(); ++i)
            EXPECT_EQ(data[i], c.dataIn[i]) << c.name << ", data byte " << i;
    }
}

} // namespace
