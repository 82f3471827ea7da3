#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "emulator/vesko_board.h"
#include "platform/keys.h"
#include "platform/result_code.h"
#include "scsi/execute.h"
#include "scsi/host_adapter.h"
#include "scsi/vesko_adapter.h"
#include "tests/support/board_fixture.h"
#include "tests/support/scripted_device.h"

namespace {

using Lines = std::vector<std::string>;
using Sense = std::array<uint8_t, 32>;

constexpr const char* kQuestion2 = "\nWhich Vesko card do you want to use (0-2)?  ";

struct VeskoTest : BoardFixture {
    std::unique_ptr<VeskoAdapterRecord> record;

    VeskoTest() : BoardFixture(adapterVesko) {}

    VeskoBoard& plug(int slot, uint16_t id = kVeskoBoardId)
    {
        return machine.plug(slot, std::make_unique<VeskoBoard>(slot, id));
    }
    ScriptedDevice& drive(VeskoBoard& board, int target)
    {
        auto device = std::make_unique<ScriptedDevice>();
        ScriptedDevice& attached = *device;
        board.drives().attach(target, std::move(device));
        return attached;
    }
    void open()
    {
        record = VeskoOpen();
        ASSERT_NE(record, nullptr);
    }
    uint16_t execute(std::vector<uint8_t> cdb, uint8_t target = 0, DirectionCode direction = directionNone,
                     uint32_t length = 0, uint8_t* data = nullptr)
    {
        return VeskoExecute(status, *record, target, static_cast<uint8_t>(cdb.size()), cdb.data(), direction, length,
                            data);
    }
};

struct OpenCase {
    const char* name;
    std::vector<int> slots;              // boards with the usual adapter ID
    std::vector<uint16_t> otherIds;      // boards in slots 5, 6, 7 with these IDs
    bool systemBoard;                    // a board on the system board, registers at index 6
    std::vector<uint8_t> table;
    std::string answers;                 // typed at the question
    std::vector<std::array<uint16_t, 3>> entries;   // found: adapter ID, I/O base, slot
    uint16_t chosen;
    int questions;                       // how often the question is printed
    const char* questionText;
};

TEST_F(VeskoTest, OpenFindsTheAdaptersOfTheSystemBoardAndTheSlots)
{
    const std::vector<uint8_t> withBoard = {8, 0, 0xF8, 0x01, 0, 0x20};
    const uint16_t v = kVeskoBoardId;
    const OpenCase cases[] = {
        {"none", {}, {}, false, {}, "", {}, 0, 0, ""},
        {"one", {3}, {}, false, {}, "", {{v, 0x3558, 4}}, 0, 0, ""},
        {"three, asked again after 5 and x", {0, 2, 5}, {}, false, {}, "5\rx\r 1 \r",
         {{v, 0x3540, 1}, {v, 0x3550, 3}, {v, 0x3568, 6}}, 1, 3, kQuestion2},
        {"system board by bit 0", {1}, {}, true, withBoard, "1\r", {{0x8EFF, 0x3570, 0}, {v, 0x3548, 2}}, 1, 1,
         "\nWhich Vesko card do you want to use (0-1)?  "},
        {"system board by bit 1", {}, {}, true, {8, 0, 0xF8, 0x02, 0, 0x3F}, "", {{0x8EFF, 0x3570, 0}}, 0, 0, ""},
        {"table: no bus bits", {1}, {}, true, {8, 0, 0xF8, 0x04, 0, 0x20}, "", {{v, 0x3548, 2}}, 0, 0, ""},
        {"table: other system bits", {1}, {}, true, {8, 0, 0xF8, 0x01, 0, 0x40}, "", {{v, 0x3548, 2}}, 0, 0, ""},
        {"table too short", {1}, {}, true, {8, 0, 0xF8, 0x01, 0}, "", {{v, 0x3548, 2}}, 0, 0, ""},
        {"IDs 8EF8 to 8EFF only", {}, {0x8EF7, 0x8EF8, 0x8F00}, false, {}, "", {{0x8EF8, 0x3570, 7}}, 0, 0, ""},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardMachine fresh;
        PortIoInstall(&fresh);
        fresh.setSetupSelect(0x5A);
        for (int slot : c.slots) {
            fresh.plug(slot, std::make_unique<VeskoBoard>(slot));
        }
        for (size_t i = 0; i < c.otherIds.size(); ++i) {
            const int slot = 5 + static_cast<int>(i);
            fresh.plug(slot, std::make_unique<VeskoBoard>(slot, c.otherIds[i]));
        }
        if (c.systemBoard) {
            fresh.plugSystemBoard(std::make_unique<VeskoBoard>(6));
        }
        fresh.setConfigurationTable(c.table);
        console.type(c.answers);
        ConsoleTranscriptClear();

        std::unique_ptr<VeskoAdapterRecord> found = VeskoOpen();
        ASSERT_EQ(found != nullptr, !c.entries.empty());
        EXPECT_EQ(PortIn(0x96), 0x5A);
        std::string questions;
        for (int i = 0; i < c.questions; ++i) {
            questions += c.questionText;
        }
        EXPECT_EQ(ConsoleTranscript(), questions);
        EXPECT_EQ(console.keysLeft(), 0u);
        EXPECT_EQ(fresh.faultsText(), "");
        if (found != nullptr) {
            ASSERT_EQ(found->adapterCount, c.entries.size());
            for (size_t i = 0; i < c.entries.size(); ++i) {
                const VeskoAdapterEntry& entry = found->entries[i];
                EXPECT_EQ((std::array<uint16_t, 3>{entry.adapterId, entry.ioBase, entry.slot}), c.entries[i]) << i;
            }
            EXPECT_EQ(found->chosenAdapter, c.chosen);
        }
        found.reset();
        PortIoInstall(&machine);
    }
}

TEST_F(VeskoTest, TheEndOfInputAtTheQuestionOpensNothing)
{
    plug(1);
    plug(4);
    console.type("7").extended(scanF3);
    EXPECT_EQ(VeskoOpen(), nullptr);
    EXPECT_EQ(ConsoleTranscript(), "\nWhich Vesko card do you want to use (0-1)?  ");
    EXPECT_EQ(PortIn(0x96), 0x00);
}

TEST_F(VeskoTest, ResetAsAnAccessTrace)
{
    plug(2);
    open();
    traceFromHere();
    ASSERT_TRUE(VeskoReset(*record));
    const Lines expected = {
        "in 3555 03",   "out 3555 83",    "out 3555 03",                      // reset bit for more than a second
        "in 3557 01",   "in 3557 01",     "in 3557 02", "in 3556 0F", "out 3554 EF",   // the reset's interrupt
        "in 3557 00",   "out 3555 02",
        "cli",          "in 3557 00",     "out16 3550 0400", "out16 3552 0000", "out 3554 1F",
        "cli",          "in 3557 01",     "sti",                              // the immediate command runs
        "cli",          "in 3557 02",     "in 3556 AF", "out 3554 EF", "sti",
        "out 3555 03",
    };
    EXPECT_EQ(machine.trace(), expected);
    EXPECT_GE(clock.slept(), 6000);
}

TEST_F(VeskoTest, ARequestAsAnAccessTrace)
{
    VeskoBoard& board = plug(0);
    drive(board, 3).pollsToComplete = 1;
    open();
    traceFromHere();
    std::array<uint8_t, 8> data{};
    EXPECT_EQ(execute({0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, directionIn, 8, data.data()), rcOk);
    const Lines expected = {
        "out 3545 02",
        "cli", "in 3547 00",
        "out16 3540 0000", "out16 3542 0010",   // the control block at 00100000h
        "out 3544 33",
        "cli", "in 3547 01", "sti",   // the drive answers at its second poll
        "cli", "in 3547 02", "in 3546 13", "out 3544 E3", "sti",
        "out 3545 03",
    };
    EXPECT_EQ(machine.trace(), expected);
    EXPECT_EQ(outcome(), "01 00 00");
    EXPECT_EQ(data[0], 0xA5);
}

struct BlockCase {
    std::vector<uint8_t> cdb;
    DirectionCode direction;
    uint32_t length;
    uint8_t target;
    std::vector<uint8_t> head;   // bytes 00h-17h of the control block
};

TEST_F(VeskoTest, ControlBlockBytesFollowTheRequest)
{
    VeskoBoard& board = plug(0);
    for (uint8_t target : {0, 7, 13, 14}) {
        drive(board, target);
    }
    open();
    std::vector<uint8_t> data(65536);
    const BlockCase cases[] = {
        {{0x00, 0, 0, 0, 0, 0}, directionNone, 0, 0,
         {0x5F, 0x24, 0x00, 0x84, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30, 0, 0x10, 0, 0, 0, 0, 0}},
        {{0x28, 0, 0, 0, 0, 9, 0, 0, 1, 0}, directionIn, 512, 7,
         {0x5F, 0x24, 0x00, 0x84, 10, 0, 0, 0, 0x50, 0, 0x10, 0, 0, 2, 0, 0, 0x30, 0, 0x10, 0, 0, 0, 0, 0}},
        {{0x2A, 0, 0, 0, 0, 9, 0, 0, 0x80, 0}, directionOut, 65536, 13,
         {0x5F, 0x24, 0x00, 0x04, 10, 0, 0, 0, 0x50, 0, 0x10, 0, 0, 0, 1, 0, 0x30, 0, 0x10, 0, 0, 0, 0, 0}},
        {{0xA8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, directionIn, 0xFE00, 14,
         {0x5F, 0x24, 0x00, 0x84, 12, 0, 0, 0, 0x50, 0, 0x10, 0, 0, 0xFE, 0, 0, 0x30, 0, 0x10, 0, 0, 0, 0, 0}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(execute(c.cdb, c.target, c.direction, c.length, data.data()), rcOk);
        std::vector<uint8_t> expected = c.head;
        expected.insert(expected.end(), c.cdb.begin(), c.cdb.end());
        expected.resize(vesko::kControlBlockSize, 0);
        EXPECT_EQ(std::vector<uint8_t>(record->controlBlock.begin(), record->controlBlock.end()), expected);
    }
}

TEST_F(VeskoTest, RequestsTheAdapterCannotCarryAreAnsweredUnsent)
{
    VeskoBoard& board = plug(0);
    drive(board, 0);
    open();
    traceFromHere();
    status.sense.fill(0x55);
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 15), rcCommandError);   // the adapter's own device number
    EXPECT_EQ(outcome(), "04 11 00");
    EXPECT_EQ(status.sense, Sense{});
    status.sense.fill(0x55);
    EXPECT_EQ(execute({0x28, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, directionIn, 512, nullptr), rcCommandError);
    EXPECT_EQ(outcome(), "80 00 00");
    EXPECT_EQ(status.sense, Sense{});
    status.completion = 0x77;
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0, 0}), rcBadCdbLength);
    EXPECT_EQ(status.completion, 0x77);
    EXPECT_TRUE(machine.trace().empty());
}

struct OutcomeCase {
    const char* name;
    BoardAnswer answer;
    uint8_t opcode;
    uint16_t result;
    const char* outcome;
};

TEST_F(VeskoTest, EveryOutcomeOfTheAdapterIsMapped)
{
    VeskoBoard& board = plug(0);
    drive(board, 2);
    open();
    const Sense sense = senseOf(0x03, 18);
    const OutcomeCase cases[] = {
        {"completed", KindAnswer(answerGood), 0x00, rcOk, "01 00 00"},
        {"ID 5", CodeAnswer(0x5), 0x00, rcOk, "01 00 00"},
        {"ID 10", CodeAnswer(0xA), 0x00, rcOk, "01 00 00"},
        {"ID 7", CodeAnswer(0x7), 0x00, rcCommandError, "82 00 00"},
        {"ID 14", CodeAnswer(0xE), 0x00, rcCommandError, "82 00 00"},
        {"ID 15", CodeAnswer(0xF), 0x00, rcCommandError, "82 00 00"},
        {"unknown ID", CodeAnswer(0x3), 0x00, rcCommandError, "04 00 00"},
        {"check condition on Request Sense", CheckConditionAnswer(sense), 0x03, rcCommandError, "82 00 00"},
        {"reservation conflict", StatusAnswer(0x18), 0x00, rcCommandError, "04 00 18"},
        {"busy", StatusAnswer(0x08), 0x00, rcCommandError, "04 00 08"},
        {"not answering", KindAnswer(answerNotAnswering), 0x00, rcCommandError, "04 11 00"},
        {"bus free", KindAnswer(answerBusFault), 0x00, rcCommandError, "04 13 00"},
        {"underrun", KindAnswer(answerUnderrun), 0x00, rcCommandError, "04 12 00"},
        {"overrun", KindAnswer(answerOverrun), 0x00, rcCommandError, "04 12 00"},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.drives().queueAnswer(c.answer);
        status.sense.fill(0x55);
        EXPECT_EQ(execute({c.opcode, 0, 0, 0, 0, 0}, 2), c.result);
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(status.sense, Sense{});
    }
}

TEST_F(VeskoTest, ACheckConditionBringsTheSenseExactlyAsTheTargetSentIt)
{
    VeskoBoard& board = plug(0);
    drive(board, 2);
    open();
    board.drives().queueAnswer(CheckConditionAnswer(senseOf(0x06, 32)));
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 2), rcCommandError);
    EXPECT_EQ(outcome(), "04 00 02");
    EXPECT_EQ(status.sense, senseOf(0x06, 32));

    const Sense shorter = senseOf(0x03, 18);
    board.drives().queueAnswer(CheckConditionAnswer(shorter));
    traceFromHere();
    EXPECT_EQ(execute({0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2), rcCommandError);
    EXPECT_EQ(outcome(), "04 00 02");
    EXPECT_EQ(status.sense, shorter);
    // The Request Sense goes out in the same control block, into the record's sense field.
    const std::vector<uint8_t> requestSense = {0x5F, 0x24, 0x00, 0x84, 6, 0, 0, 0, 0x50, 0, 0x10, 0, 32, 0,    0,
                                               0,    0x30, 0,    0x10, 0, 0, 0, 0, 0,    3, 0, 0,    0, 0x20, 0};
    std::vector<uint8_t> expected = requestSense;
    expected.resize(vesko::kControlBlockSize, 0);
    EXPECT_EQ(std::vector<uint8_t>(record->controlBlock.begin(), record->controlBlock.end()), expected);
    EXPECT_EQ(std::count(machine.trace().begin(), machine.trace().end(), "out 3544 32"), 2);
}

TEST_F(VeskoTest, AFailedAutomaticRequestSenseLeavesNoEarlierBytes)
{
    VeskoBoard& board = plug(0);
    drive(board, 2);
    open();
    board.drives().queueAnswer(CheckConditionAnswer(senseOf(0x06, 32)));
    execute({0x00, 0, 0, 0, 0, 0}, 2);
    ASSERT_EQ(status.sense, senseOf(0x06, 32));
    for (BoardAnswer failure : {KindAnswer(answerNotAnswering), KindAnswer(answerUnderrun)}) {
        board.drives().queueAnswer(CheckConditionAnswer(senseOf(0x04, 32)));
        board.drives().queueAnswer(failure);
        EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 2), rcCommandError);
        EXPECT_EQ(outcome(), "04 00 00");
        EXPECT_EQ(status.sense, Sense{});
    }
}

// Watches the busy character at row 1, column 1 on every poll.
struct CornerWatcher : ScriptedDevice {
    std::vector<ConsoleCell> seen;
    bool poll(DeviceOutcome& answer) override
    {
        const ConsoleCell cell = ConsoleCellAt(1, 1);
        if (seen.empty() || !(seen.back() == cell)) {
            seen.push_back(cell);
        }
        return ScriptedDevice::poll(answer);
    }
};

TEST_F(VeskoTest, TheBusyCharacterStepsEvery4096Polls)
{
    VeskoBoard& board = plug(0);
    auto watcher = std::make_unique<CornerWatcher>();
    CornerWatcher& corner = *watcher;
    board.drives().attach(1, std::move(watcher));
    open();
    ConsoleSetForeground(14);
    ConsoleSetBackground(1);
    corner.pollsToComplete = 3 * 4096;
    EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 1), rcOk);
    const std::vector<ConsoleCell> expected = {{' ', 7, 0}, {'|', 7, 0}, {'/', 7, 0}, {'-', 7, 0}};
    EXPECT_EQ(corner.seen, expected);
    EXPECT_EQ(ConsoleCellAt(1, 1), (ConsoleCell{' ', 7, 0}));
    EXPECT_EQ(ConsoleForeground(), 14);   // the caller's colours are kept
    EXPECT_EQ(ConsoleBackground(), 1);
}

TEST_F(VeskoTest, AStuckAdapterFailsTheOpen)
{
    for (bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "busy never clears" : "no interrupt");
        BoardMachine fresh;
        PortIoInstall(&fresh);
        VeskoBoard& board = fresh.plug(4, std::make_unique<VeskoBoard>(4));
        board.knobs().busyNeverClears = busy;
        board.knobs().interruptNeverSet = !busy;
        clock.setAutoAdvance(10);
        EXPECT_EQ(VeskoOpen(), nullptr);
        EXPECT_TRUE(InterruptsEnabled());
        EXPECT_EQ(fresh.faultsText(), "");
        clock.setAutoAdvance(0);
        PortIoInstall(&machine);
    }
}

TEST_F(VeskoTest, AStuckRequestIsGivenUpAndTheAdapterResetBeforeTheNext)
{
    VeskoBoard& board = plug(0);
    drive(board, 2);
    open();
    for (bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "busy never clears" : "no interrupt");
        board.knobs().busyNeverClears = busy;
        board.knobs().interruptNeverSet = !busy;
        clock.setAutoAdvance(10);
        status.sense.fill(0x55);
        const int64_t start = ClockMonotonicMilliseconds();
        EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 2), rcCommandError);
        EXPECT_GE(ClockMonotonicMilliseconds() - start, 60000);   // the short time-out of the SCSI manager
        EXPECT_EQ(outcome(), "02 00 00");
        EXPECT_EQ(status.sense, Sense{});
        EXPECT_TRUE(InterruptsEnabled());
        EXPECT_TRUE(record->resetBeforeNext);

        clock.setAutoAdvance(0);
        board.knobs() = VeskoKnobs{};
        traceFromHere();
        EXPECT_EQ(execute({0x00, 0, 0, 0, 0, 0}, 2), rcOk);
        EXPECT_EQ(machine.trace().at(1), "out 3545 82");   // reset first
        EXPECT_FALSE(record->resetBeforeNext);
        machine.setTracing(false);
    }
}

TEST_F(VeskoTest, ScsiExecuteRoutesTheVeskoTypeAndTheHostIsSeven)
{
    VeskoBoard& board = plug(0);
    drive(board, 4);
    open();
    AdapterHandle handle;
    handle.vesko = record.get();
    const uint8_t cdb[6] = {};
    EXPECT_EQ(ScsiExecute(status, &handle, 4, 6, cdb, directionNone, 0, nullptr), rcOk);
    EXPECT_EQ(outcome(), "01 00 00");
    EXPECT_EQ(ScsiExecute(status, &handle, 5, 6, cdb, directionNone, 0, nullptr), rcCommandError);
    EXPECT_EQ(outcome(), "04 11 00");
    traceFromHere();
    EXPECT_EQ(ScsiResetDevice(status, &handle, 4), rcCommandError);   // a reset of the ASPI manager only
    EXPECT_EQ(outcome(), "80 00 00");
    EXPECT_TRUE(machine.trace().empty());
    EXPECT_EQ(ScsiHostAdapterId(&handle), 7);
}

} // namespace
