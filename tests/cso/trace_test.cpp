#include <vector>

#include "cso/cso_random.h"
#include "cso/cso_run.h"
#include "tests/cso/cso_fixture.h"

namespace {

constexpr uint8_t kRead = 0x28;
constexpr uint8_t kWrite = 0x2A;

struct CsoTraceTest : CsoTest {};

TEST_F(CsoTraceTest, RandomPatternAndSequentialSwitchByOperations)
{
    disk(1);
    disk(4);
    target(1, 0, 999);
    target(4, 100, 5000);   // cut to the drive's last LBA
    settings.readRatio = 50;
    settings.switchPeriod = 3;
    passes(12);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::vector<CsoPass> expected = {
        {1, kRead, 307, 42},  {1, kWrite, 428, 70}, {1, kRead, 592, 63},  {4, kWrite, 315, 82},
        {4, kWrite, 426, 96}, {4, kWrite, 404, 92}, {1, kWrite, 350, 93}, {1, kRead, 719, 19},
        {1, kWrite, 578, 72}, {4, kRead, 903, 68},  {4, kWrite, 151, 4},  {4, kRead, 864, 74},
    };
    EXPECT_EQ(trace(), expected);
}

TEST_F(CsoTraceTest, RandomTargetSwitchDrawsBeforeTheOperation)
{
    for (uint8_t id : {0, 5, 9}) {
        disk(id);
    }
    target(0, 0, 999);
    target(5, 0, 499);
    target(9, 200, 999);
    settings.readRatio = 30;
    settings.switchPattern = csoRandom;
    settings.switchPeriod = 2;
    settings.minimumTransfer = 4;
    settings.maximumTransfer = 40;
    passes(10);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::vector<CsoPass> expected = {
        {9, kWrite, 454, 8},  {9, kWrite, 542, 40}, {0, kRead, 321, 11},  {0, kWrite, 203, 12},
        {9, kWrite, 550, 37}, {9, kWrite, 319, 38}, {9, kRead, 557, 6},   {9, kWrite, 787, 27},
        {5, kWrite, 43, 24},  {5, kWrite, 286, 5},
    };
    EXPECT_EQ(trace(), expected);
}

TEST_F(CsoTraceTest, SequentialPatternWrapsAndCutsTheLastOperation)
{
    disk(3);
    target(3, 0, 100, 1);
    settings.lbaPattern = csoSequential;
    settings.minimumTransfer = 8;
    settings.maximumTransfer = 8;
    passes(15);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    std::vector<CsoPass> expected;
    for (uint32_t lba = 0; lba <= 88; lba += 8) {
        expected.push_back({3, kRead, lba, 8});
    }
    expected.push_back({3, kRead, 96, 5});
    expected.push_back({3, kRead, 0, 8});
    expected.push_back({3, kRead, 8, 8});
    EXPECT_EQ(trace(), expected);
}

TEST_F(CsoTraceTest, StepLengthsAdvanceTheSequentialPointerByTheNewLength)
{
    disk(2);
    target(2, 0, 100, 1);
    settings.lbaPattern = csoSequential;
    settings.lengthMode = lengthStep;
    settings.minimumTransfer = 1;
    settings.maximumTransfer = 3;
    passes(5);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::vector<CsoPass> expected = {
        {2, kRead, 0, 1}, {2, kRead, 2, 2}, {2, kRead, 5, 3}, {2, kRead, 6, 1}, {2, kRead, 8, 2},
    };
    EXPECT_EQ(trace(), expected);
}

TEST_F(CsoTraceTest, EveryWindowOfHundredHoldsTheReadRatio)
{
    struct Case {
        int16_t ratio;
        int16_t writeProtect;
        int expectedReads;
    };
    const Case cases[] = {{80, 0, 80}, {0, 0, 0}, {100, 0, 100}, {999, 0, 100}, {37, 1, 100}};
    for (const Case& c : cases) {
        manager.blocks.clear();
        disk(6);
        settings = CsoSettings{};
        target(6, 0, 999, c.writeProtect);
        settings.readRatio = c.ratio;
        passes(300);
        ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
        const std::vector<CsoPass> passes = trace();
        ASSERT_EQ(passes.size(), 300u);
        for (size_t window = 0; window < 3; ++window) {
            int reads = 0;
            for (size_t i = 0; i < 100; ++i) {
                reads += passes[window * 100 + i].opcode == kRead ? 1 : 0;
            }
            EXPECT_EQ(reads, c.expectedReads) << "ratio " << c.ratio << " window " << window;
        }
    }
}

TEST_F(CsoTraceTest, LargeBlocksCutTheMaximumTransferToTheBuffer)
{
    disk(1, 2000, 4096);
    target(1, 0, 1999, 1);
    settings.lbaPattern = csoSequential;
    settings.lengthMode = lengthStep;
    settings.minimumTransfer = 11;
    passes(4);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const std::vector<CsoPass> expected = {
        {1, kRead, 0, 11}, {1, kRead, 12, 12}, {1, kRead, 23, 11}, {1, kRead, 35, 12},
    };
    EXPECT_EQ(trace(), expected);
}

TEST_F(CsoTraceTest, SecondRunContinuesTheSequence)
{
    disk(1);
    target(1, 0, 999, 1);
    passes(3);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    const uint32_t after = CsoRandomState();
    EXPECT_NE(after, 1u);
    passes(1);
    manager.blocks.clear();
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    // The second run's first pass deals from where the first stopped.
    CsoRandomStateSet(after);
    const int16_t length = CsoRandom(1, 100);
    uint32_t lba = CsoRandom32(0, 999);
    if (lba + length > 999) {
        lba = 999 - length + 1;
    }
    const std::vector<CsoPass> expected = {{1, kRead, lba, static_cast<uint16_t>(length)}};
    EXPECT_EQ(trace(), expected);
}

} // namespace

namespace {

TEST_F(CsoTraceTest, MiscompareTestsAfterEveryTenthOperation)
{
    disk(1);
    target(1, 0, 999);
    settings.readRatio = 100;
    settings.miscomparePerform = 1;
    settings.miscompareUnit = unitOps;
    passes(25);
    ASSERT_EQ(CsoRun(&handle, settings, true), rcOk);
    // Operations only read; each test writes, then reads back.
    std::vector<size_t> tests;
    size_t operations = 0;
    const std::vector<CsoPass> passes = trace();
    for (size_t i = 0; i < passes.size(); ++i) {
        if (passes[i].opcode == kWrite) {
            tests.push_back(operations);
            ++i;
        } else {
            ++operations;
        }
    }
    EXPECT_EQ(tests, (std::vector<size_t>{1, 11, 21}));
    EXPECT_EQ(ConsoleRowText(7).substr(62, 11), "3          ");
}

} // namespace

namespace {

// Every read or write takes one second of the test clock.
class SecondPerTransfer : public RecordingManager {
public:
    SecondPerTransfer(BusManager& bus, TestClock& clock) : RecordingManager(bus), clock_(clock) {}
    void send(std::span<uint8_t> block, std::span<uint8_t> data) override
    {
        if (block[0] == 0x02 && (block[0x40] == kRead || block[0x40] == kWrite)) {
            clock_.advanceSeconds(1);
        }
        RecordingManager::send(block, data);
    }

private:
    TestClock& clock_;
};

// The targets of the passes, as runs of one target: {target, passes}.
std::vector<std::pair<int, int>> targetRuns(const std::vector<std::vector<uint8_t>>& blocks)
{
    std::vector<std::pair<int, int>> runs;
    for (const std::vector<uint8_t>& block : blocks) {
        if (block[0] != 0x02 || (block[0x40] != kRead && block[0x40] != kWrite)) {
            continue;
        }
        if (!runs.empty() && runs.back().first == block[0x08]) {
            ++runs.back().second;
        } else {
            runs.push_back({block[0x08], 1});
        }
    }
    return runs;
}

TEST_F(CsoTraceTest, SwitchByElapsedSecondsAndAtRandom)
{
    struct Case {
        int16_t unit;
        int passes;
        std::vector<std::pair<int, int>> runs;
    };
    const Case cases[] = {
        {unitSecs, 9, {{1, 3}, {4, 3}, {1, 3}}},
        // Re-armed at second 0 with CsoRandom(0, 300) = 41 from the first draw.
        {unitRand, 120, {{1, 41}, {4, 79}}},
    };
    for (const Case& c : cases) {
        BusManager timedBus;
        timedBus.addAdapter();
        SecondPerTransfer timed(timedBus, clock);
        AdapterHandle timedHandle{&timed, nullptr};
        for (uint8_t id : {1, 4}) {
            timedBus.attach(0, id, MakeEmulatedDisk(DiskConfig{}));
        }
        settings = CsoSettings{};
        target(1, 0, 999, 1);
        target(4, 0, 999, 1);
        settings.switchUnit = c.unit;
        settings.switchPeriod = 3;
        CsoRandomStateSet(1);
        passes(c.passes);
        ASSERT_EQ(CsoRun(&timedHandle, settings, true), rcOk);
        EXPECT_EQ(targetRuns(timed.blocks), c.runs) << "unit " << c.unit;
    }
}

} // namespace
