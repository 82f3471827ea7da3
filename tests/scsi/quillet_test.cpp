#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "emulator/quillet_board.h"
#include "emulator/vesko_board.h"
#include "platform/result_code.h"
#include "scsi/execute.h"
#include "scsi/host_adapter.h"
#include "scsi/quillet_controller.h"
#include "tests/support/board_fixture.h"
#include "tests/support/scripted_device.h"

namespace {

using Lines = std::vector<std::string>;
using Sense = std::array<uint8_t, 32>;

struct QuilletTest : BoardFixture {
    std::unique_ptr<QuilletRecord> record;

    QuilletTest() : BoardFixture(adapterQuillet) {}

    QuilletBoard& plug(int slot) { return machine.plug(slot, std::make_unique<QuilletBoard>(slot)); }
    void open(uint16_t number = 0) { ASSERT_EQ(QuilletOpen(number, record), quilletOpened); }
    QuilletBoard& openedWithDrives(std::initializer_list<int> targets)
    {
        QuilletBoard& board = plug(2);
        for (int target : targets) {
            board.drives().attach(target, std::make_unique<ScriptedDevice>());
        }
        open();
        return board;
    }
    uint16_t execute(std::vector<uint8_t> cdb, uint8_t target = 0, DirectionCode direction = directionNone,
                     uint32_t length = 0, uint8_t* data = nullptr)
    {
        return QuilletExecute(status, *record, target, static_cast<uint8_t>(cdb.size()), cdb.data(), direction,
                              length, data);
    }
};

struct OpenCase {
    std::vector<int> slots;
    uint16_t number;
    QuilletOpenResult result;
    const char* transcript;
    uint32_t registerWindow;
    uint16_t portBase;
};

TEST_F(QuilletTest, OpenCountsTheControllersAndSelectsTheOneNamed)
{
    const char* none = "no controller found ! \nsevere error   0 ! \n";
    const char* three = "found to much controller only two are supported ! \nsevere error   3 ! \n";
    const OpenCase cases[] = {
        {{}, 0, quilletFatal, none, 0, 0},
        {{}, 1, quilletFatal, none, 0, 0},
        {{3}, 0, quilletOpened, "", 0xC7890, 0x7C00},
        {{3}, 1, quilletNotOpened, "", 0, 0},
        {{1, 4}, 0, quilletOpened, "", 0xC3890, 0x3C00},
        {{1, 4}, 1, quilletOpened, "", 0xC9890, 0x9C00},
        {{1, 4}, 2, quilletNotOpened, "", 0, 0},   // "/ASPI 2" after "/QUILLET"
        {{0, 5, 7}, 0, quilletFatal, three, 0, 0},
        {{0, 5, 7}, 1, quilletFatal, three, 0, 0},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots.size() << " controllers, number " << c.number);
        BoardMachine fresh;
        PortIoInstall(&fresh);
        fresh.setSetupSelect(0x0B);
        fresh.plug(6, std::make_unique<VeskoBoard>(6));   // not a controller of this kind
        for (int slot : c.slots) {
            fresh.plug(slot, std::make_unique<QuilletBoard>(slot));
        }
        ConsoleTranscriptClear();
        std::unique_ptr<QuilletRecord> opened;
        EXPECT_EQ(QuilletOpen(c.number, opened), c.result);
        EXPECT_EQ(ConsoleTranscript(), c.transcript);
        EXPECT_EQ(PortIn(0x96), 0x00);
        ASSERT_EQ(opened != nullptr, c.result == quilletOpened);
        if (opened != nullptr) {
            EXPECT_EQ(opened->controllerCount, c.slots.size());
            EXPECT_EQ(opened->registerWindow, c.registerWindow);
            EXPECT_EQ(opened->portBase, c.portBase);
        }
        EXPECT_EQ(fresh.faultsText(), "");
        PortIoInstall(&machine);
    }
}

TEST_F(QuilletTest, ReadyByTheStatusBitOrTheReadinessByte)
{
    QuilletBoard& board = plug(0);
    struct Case {
        bool bit;
        bool byte;
        QuilletOpenResult result;
        size_t readinessReads;
    };
    const Case cases[] = {
        {true, true, quilletOpened, 0},
        {true, false, quilletOpened, 0},
        {false, true, quilletOpened, 1},
        {false, false, quilletNotOpened, 1},
    };
    for (const Case& c : cases) {
        board.knobs().readyBit = c.bit;
        board.knobs().readyByte = c.byte;
        traceFromHere();
        std::unique_ptr<QuilletRecord> opened;
        EXPECT_EQ(QuilletOpen(0, opened), c.result) << c.bit << c.byte;
        const Lines& trace = machine.trace();
        EXPECT_EQ(std::count(trace.begin(), trace.end(), c.byte ? "read C188F 00" : "read C188F F0"),
                  static_cast<long>(c.readinessReads));
    }
}

TEST_F(QuilletTest, TwoRequestsAsAnAccessTrace)
{
    QuilletBoard& board = plug(0);
    auto device = std::make_unique<ScriptedDevice>();
    device->pollsToComplete = 1;
    board.drives().attach(1, std::move(device));
    open();
    traceFromHere();
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 1), rcOk);
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 1), rcOk);
    // Mailbox 0 is written at once the first time; later writes wait until it reads 00h.
    const Lines post = {
        "write C1891 00", "read C1891 00",
        "write C1898 00", "read C1898 00", "write C1899 00", "read C1899 00",   // the block at 00100000h
        "write C189A 10", "read C189A 10", "write C189B 00", "read C189B 00",
    };
    const Lines handshake = {
        "cli", "out 1C05 03", "out 1C04 D0",
        "in 1C07 00",   // the drive answers at its second poll
        "in 1C07 02",
        "out 1C05 42", "in 1C07 02", "out 1C04 D1", "sti",
        "read C189E 00", "read C189F 00", "read C189D",
    };
    Lines expected = {"write C1890 04", "read C1890 04"};
    expected.insert(expected.end(), post.begin(), post.end());
    expected.insert(expected.end(), handshake.begin(), handshake.end());
    expected.back() = "read C189D 01";
    expected.insert(expected.end(), {"read C1890 00", "write C1890 04", "read C1890 04"});
    expected.insert(expected.end(), post.begin(), post.end());
    expected.insert(expected.end(), handshake.begin(), handshake.end());
    expected.back() = "read C189D 02";
    EXPECT_EQ(machine.trace(), expected);
    EXPECT_EQ(outcome(), "01 00 00");
}

struct BlockCase {
    std::vector<uint8_t> cdb;
    DirectionCode direction;
    uint32_t length;
    uint8_t target;
    std::vector<uint8_t> head;   // bytes 0-9 of the request block
};

TEST_F(QuilletTest, RequestBlockBytesFollowTheRequest)
{
    openedWithDrives({0, 2, 6, 7, 13});
    std::vector<uint8_t> data(65536);
    const BlockCase cases[] = {
        {{0x00, 0, 0, 0, 0, 0}, directionNone, 0, 0, {0x00, 0xA0, 0, 0, 0, 0, 0, 0, 6, 0x30}},
        {{0x12, 0, 0, 0, 0x24, 0}, directionIn, 0, 2, {0x02, 0xA0, 0, 0, 0, 0, 0, 0, 6, 0x30}},
        {{0x28, 0, 0, 0, 0, 9, 0, 0, 1, 0}, directionIn, 512, 6,
         {0x06, 0xA1, 0x00, 0x02, 0xC0, 0x02, 0x10, 0x00, 10, 0x30}},
        {{0x28, 0, 0, 0, 0, 9, 0, 0, 1, 0}, directionIn, 512, 7,
         {0x10, 0xA1, 0x00, 0x02, 0xC0, 0x02, 0x10, 0x00, 10, 0x30}},
        {{0xAA, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, directionOut, 0xFBFF, 13,
         {0x16, 0xA2, 0xFF, 0xFB, 0xC0, 0x02, 0x10, 0x00, 12, 0x30}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(int{c.target});
        EXPECT_EQ(execute(c.cdb, c.target, c.direction, c.length, data.data()), rcOk);
        std::vector<uint8_t> expected = c.head;
        expected.insert(expected.end(), c.cdb.begin(), c.cdb.end());
        EXPECT_EQ(std::vector<uint8_t>(record->requestBlock.begin(), record->requestBlock.begin() + 10 + c.cdb.size()),
                  expected);
    }
}

TEST_F(QuilletTest, RequestsTheControllerCannotCarryAreAnsweredUnsent)
{
    openedWithDrives({0});
    std::vector<uint8_t> data(65536);
    traceFromHere();
    struct Case {
        uint8_t target;
        uint32_t length;
        bool buffer;
        uint16_t result;
        const char* outcome;
    };
    const Case cases[] = {
        {0, 0xFC00, true, rcCommandError, "80 00 00"},
        {0, 0xFE00, true, rcCommandError, "80 00 00"},
        {0, 65536, true, rcCommandError, "80 00 00"},
        {0, 512, false, rcCommandError, "80 00 00"},
        {14, 0, false, 14, "82 11 00"},
        {15, 0, false, 14, "82 11 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.target} << " " << c.length);
        status.sense.fill(0x55);
        EXPECT_EQ(execute({0x28, 0, 0, 0, 0, 0, 0, 0, 0x80, 0}, c.target, directionIn, c.length,
                          c.buffer ? data.data() : nullptr),
                  c.result);
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(status.sense, Sense{});
    }
    status.completion = 0x77;
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0, 0, 0}), rcBadCdbLength);
    EXPECT_EQ(status.completion, 0x77);
    EXPECT_TRUE(machine.trace().empty());
}

struct OutcomeCase {
    const char* name;
    BoardAnswer answer;
    uint16_t result;
    const char* outcome;
    bool sense;
};

TEST_F(QuilletTest, EveryResultCodeIsMapped)
{
    QuilletBoard& board = openedWithDrives({2});
    const Sense sense = senseOf(0x03, 18);
    const OutcomeCase cases[] = {
        {"good", KindAnswer(answerGood), rcOk, "01 00 00", false},
        {"short data in", KindAnswer(answerUnderrun), rcOk, "01 00 00", false},
        {"check condition", CheckConditionAnswer(sense), rcCommandError, "04 00 02", true},
        {"busy", StatusAnswer(0x08), rcCommandError, "04 00 08", false},
        {"not answering", KindAnswer(answerNotAnswering), 14, "82 11 00", false},
        {"code 15", CodeAnswer(15), 15, "82 11 00", false},
        {"reservation conflict", StatusAnswer(0x18), 0x18, "80 00 00", false},
        {"overrun", KindAnswer(answerOverrun), quilletOverrun, "80 00 00", false},
        {"bus fault", KindAnswer(answerBusFault), quilletBusFault, "80 00 00", false},
        {"unknown code", CodeAnswer(0x33), 0x33, "80 00 00", false},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.drives().queueAnswer(c.answer);
        status.sense.fill(0x55);
        EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 2), c.result);
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(status.sense, c.sense ? sense : Sense{});
    }
}

TEST_F(QuilletTest, ACheckConditionBringsTheSenseExactlyAsTheTargetSentIt)
{
    QuilletBoard& board = openedWithDrives({9});
    for (const Sense& sense : {senseOf(0x06, 32), senseOf(0x03, 18)}) {
        board.drives().queueAnswer(CheckConditionAnswer(sense));
        EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 9), rcCommandError);
        EXPECT_EQ(outcome(), "04 00 02");
        EXPECT_EQ(status.sense, sense);
    }
}

TEST_F(QuilletTest, AStuckHandshakeIsGivenUpAndTheNextRequestWorks)
{
    QuilletBoard& board = openedWithDrives({2});
    board.knobs().handshakeNeverSet = true;
    clock.setAutoAdvance(10);
    status.sense.fill(0x55);
    const int64_t start = ClockMonotonicMilliseconds();
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 2), rcCommandError);
    EXPECT_GE(ClockMonotonicMilliseconds() - start, 60000);
    EXPECT_EQ(outcome(), "02 00 00");
    EXPECT_EQ(status.sense, Sense{});
    EXPECT_TRUE(InterruptsEnabled());

    clock.setAutoAdvance(0);
    board.knobs().handshakeNeverSet = false;
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 2), rcOk);
    EXPECT_EQ(outcome(), "01 00 00");
}

TEST_F(QuilletTest, ScsiExecuteRoutesTheQuilletTypeAndTheHostIsFifteen)
{
    openedWithDrives({7});
    AdapterHandle handle;
    handle.quillet = record.get();
    const uint8_t cdb[6] = {};
    EXPECT_EQ(ScsiExecute(status, &handle, 7, 6, cdb, directionNone, 0, nullptr), rcOk);
    EXPECT_EQ(ScsiExecute(status, &handle, 8, 6, cdb, directionNone, 0, nullptr), 14);
    EXPECT_EQ(outcome(), "82 11 00");
    EXPECT_EQ(ScsiHostAdapterId(&handle), 15);
    traceFromHere();
    EXPECT_EQ(ScsiResetDevice(status, &handle, 7), rcCommandError);   // a reset of the ASPI manager only
    EXPECT_EQ(outcome(), "80 00 00");
    EXPECT_TRUE(machine.trace().empty());
}

} // namespace
