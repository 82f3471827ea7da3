#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cso/cso_parameter_form.h"
#include "forms/option_file.h"
#include "platform/byte_order.h"
#include "tests/utility/unit_form_fixture.h"

namespace {

// The exerciser's form driven by keys over the bus of the unit forms (a
// disk at ID 2), with a large disk added at ID 5.
struct CsoFormKeysTest : UnitFormTest {
    static constexpr uint8_t kLargeId = 5;
    EmulatedDevice* large = nullptr;

    void SetUp() override
    {
        UnitFormTest::SetUp();
        DiskConfig config;
        config.blockCount = 150000000;
        auto device = MakeEmulatedDisk(config);
        large = device.get();
        bus.attach(0, kLargeId, std::move(device));
    }

    uint16_t run(std::string_view keys)
    {
        console.shown.clear();
        keysscript(console, keys);
        return CsoParameterScreen(&handle, store);
    }
    void put(const std::string& key, uint32_t value, uint16_t size) { optionput(store, key, size, &value); }
    std::string storedtext(const std::string& key) const
    {
        char text[81] = {};
        EXPECT_GT(optionget(store, key, sizeof text, text), 0) << key;
        return text;
    }
    const ConsoleScreen& last() const { return console.shown.back(); }
};

std::string text(const ConsoleScreen& screen, int row, int column, size_t count)
{
    std::string cells;
    for (size_t i = 0; i < count; ++i) {
        cells.push_back(static_cast<char>(screen.cells[row - 1][column - 1 + i].character));
    }
    return cells;
}

struct Shown {
    int row;
    int column;
    const char* text;
    int foreground;   // of the first cell; -1: not checked
    int background;
};

void expectshown(const ConsoleScreen& screen, std::initializer_list<Shown> cases)
{
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text(screen, c.row, c.column, std::strlen(c.text)), c.text) << c.row << "," << c.column;
        if (c.foreground >= 0) {
            EXPECT_EQ(screen.cells[c.row - 1][c.column - 1].foreground, c.foreground);
            EXPECT_EQ(screen.cells[c.row - 1][c.column - 1].background, c.background);
        }
    }
}

TEST_F(CsoFormKeysTest, F5ShowsTheParameterViewThenTheTargetsAgain)
{
    const std::string blank(80, ' ');
    EXPECT_EQ(run("<F5><F3>"), rcLeft);
    expectshown(last(),
                {{1, 26, "Orvane Storage Systems Division", 7, 1},
                 {2, 26, "Customer Simulated Operations", 7, 1},
                 {4, 1, blank.c_str(), -1, -1},
                 {5, 1, "-----------------------------------Read/Write-----------------------------------", 3, 0},
                 {6, 1, "Read vs. Write", 7, 0},
                 {6, 21, "%", 7, 0},
                 {6, 30, "Test Pattern  Random     Sequential", 7, 0},
                 {7, 1, "---------------------------------Transfer Length--------------------------------", 3, 0},
                 {9, 1, "---------------------------------Miscompare Test--------------------------------", 3, 0},
                 {10, 17, "(For Targets With NO Selected For Write Protect)", 7, 0},
                 {11, 1, "Perform  NO", 7, 0},
                 {11, 30, "Pattern  Rand Seq  0's  1's", 7, 0},
                 {13, 1, "----------------------------------Multi-Target----------------------------------", 3, 0},
                 {14, 1, "Target Switch  Random     Sequential", 7, 0},
                 {15, 1, "Switch Target Every  100     Ops  Secs Mins Rand", 7, 0},
                 {16, 1, "-------------------------------------Errors-------------------------------------", 3, 0},
                 {17, 1, "Stop On Error For Nonlogged Targets?     NO", 7, 0},
                 {18, 1, "Try to Restart Down And Unpresent Drives?     NO", 7, 0},
                 {20, 1, "Extended error reporting in logfiles?  YES", 7, 0},
                 {24, 12, "F2", 7, 1},
                 {24, 14, " Run CSO", 7, 0},
                 {24, 49, "F5", 7, 1},
                 {24, 51, " Toggle Parms/Targets", 7, 0}});
    // The current entries stand out: Sequential of Target Switch, Ops of Switch Target Every.
    EXPECT_NE(last().cells[13][26].foreground, last().cells[13][15].foreground);
    EXPECT_NE(last().cells[14][29].foreground, last().cells[14][34].foreground);

    EXPECT_EQ(run("<F5><F5><F3>"), rcLeft);
    expectshown(last(), {{4, 1, "Target  Test?  Write Protect?", 7, 1},
                         {5, 1, "   0  ", 7, 0},
                         {6, 1, "   1    NO         YES        0          0           NO     csolog1.out", -1, -1},
                         {17, 1, "   12   NO ", -1, -1},
                         {20, 61, "csolog15.out", -1, -1}});
}

struct CapacityCase {
    const char* name;
    uint8_t row;                         // whose Test? is YES
    const char* keys;                    // from row 0's Test? box
    std::optional<uint8_t> failing;      // opcode that ends in a check condition once
    SenseCondition sense;
    std::vector<std::vector<uint8_t>> cdbs;   // what the disk at ID 2 got
    int shownRow;                        // where the answer shows
    int shownColumn;
    const char* shown;
};

TEST_F(CsoFormKeysTest, F4ReadsTheCapacityOfTheFocusedTestedRow)
{
    const std::vector<uint8_t> ready = {0x00, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> start = {0x1B, 0, 0, 0, 0x01, 0};
    const std::vector<uint8_t> capacity = {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const CapacityCase cases[] = {
        {"row not tested", 2, "<F4><F3>", std::nullopt, {}, {}, 7, 42, "0          "},
        {"ready drive", 2, "<Tab><Tab><F4><F3>", std::nullopt, {}, {ready, capacity}, 7, 42, "2097151    "},
        {"unit attention starts it", 2, "<Tab><Tab><Tab><Tab><F4><F3>", 0x00, {keyUnitAttention, 0x29, 0, 0},
         {ready, start, capacity}, 7, 42, "2097151    "},
        {"read capacity fails", 2, "<Tab><Tab><F4> <F3>", 0x25, {keyHardwareError, 0x44, 0, 0x0199},
         {ready, capacity}, 17, 0, "Check condition received on ReadCapacity."},
        {"nine digits", kLargeId, "<Tab><Tab><Tab><Tab><Tab><F4><F3>", std::nullopt, {}, {}, 10, 42, "149999999  "},
        {"no drive", 4, "<Tab><Tab><Tab><Tab><F4> <F3>", std::nullopt, {}, {}, 17, 0, "SCSI Bus or Controller Error."},
    };
    for (const CapacityCase& c : cases) {
        SCOPED_TRACE(c.name);
        store = OptionStore{};
        optionstoreinit(store);
        drive->recorder().clear();
        drive->faults() = {};
        if (c.failing) {
            checkcondition(c.failing, 1, c.sense);
        }
        put("CSOTestYN" + std::to_string(c.row), 1, 2);
        EXPECT_EQ(run(c.keys), rcLeft);
        EXPECT_EQ(cdbs(), c.cdbs);
        if (c.shownColumn == 0) {
            EXPECT_TRUE(wasShown(c.shownRow, c.shown));
        } else {
            EXPECT_EQ(text(last(), c.shownRow, c.shownColumn, std::strlen(c.shown)), c.shown);
        }
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(CsoFormKeysTest, ShiftTabFromRowZeroReachesTheLastTestedRow)
{
    put("CSOTestYN15", 1, 2);
    EXPECT_EQ(run("<ShiftTab><CtrlBS>last.log<F3>"), rcLeft);
    EXPECT_EQ(storedtext("CSOLogFN15"), "last.log");
    store = OptionStore{};
    optionstoreinit(store);
    // Row 15 not tested: Shift+Tab stops on its Test? box, and Space sets it.
    EXPECT_EQ(run("<ShiftTab> <F3>"), rcLeft);
    EXPECT_EQ(stored("CSOTestYN15") & 0xFFFF, 1u);
}

TEST_F(CsoFormKeysTest, ValuesComeBackFromTheOptionFileAfterARestart)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("cso_form_" + std::to_string(::getpid()) + ".opt");
    // Ratio 50, Pattern Seq, Switch Target Every in Mins, Min LBA of row 0 in hexadecimal.
    EXPECT_EQ(run("<F5><CtrlBS>50<Tab><Tab><Tab><Tab><Tab><Tab><Right>"
                  "<Tab><Tab><Tab><Tab><Tab><Right><Right><F5> <Tab><Tab><CtrlBS>0x10<F3>"),
              rcLeft);
    ASSERT_EQ(optionfilesave(store, file.string()), rcOk);
    store = OptionStore{};
    optionstoreinit(store);
    ASSERT_EQ(optionfileload(store, file.string()), rcOk);
    std::filesystem::remove(file);
    EXPECT_EQ(run("<F5><F5><F5><F3>"), rcLeft);
    expectshown(last(), {{6, 17, "50  ", -1, -1}});
    EXPECT_NE(last().cells[10][43].foreground, last().cells[10][38].foreground);   // Seq
    EXPECT_NE(last().cells[14][39].foreground, last().cells[14][29].foreground);   // Mins
    EXPECT_EQ(stored("CSOMinLBA0"), 16u);
    EXPECT_EQ(stored("CSOTestYN0") & 0xFFFF, 1u);
}

TEST_F(CsoFormKeysTest, F2RunsOnlyTheTestedRowsWithinTheirRange)
{
    put("CSOTestYN2", 1, 2);
    put("CSOMaxLBA2", 100, 4);
    put("CSOTestYN4", 1, 2);   // a bad range, switched off before F2
    put("CSOMinLBA4", 10, 4);
    put("CSOMaxLBA4", 5, 4);
    keysscript(console, "<Tab><Tab><Tab><Tab><CtrlBS>0x10<Tab><Tab><Tab><Tab><Tab> <F2>");
    console.pause(3).extended(scanF3).key(' ');
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcOk);
    EXPECT_EQ(stored("CSOMinLBA2"), 16u);
    EXPECT_EQ(stored("CSOTestYN4") & 0xFFFF, 0u);
    bool read = false;
    for (const std::vector<uint8_t>& cdb : cdbs()) {
        EXPECT_NE(cdb[0], 0x2A) << "a write-protected drive was written";
        if (cdb[0] == 0x28) {
            read = true;
            EXPECT_GE(ReadBe32(&cdb[2]), 16u);
            EXPECT_LE(ReadBe32(&cdb[2]) + ReadBe16(&cdb[7]) - 1, 100u);
        }
    }
    EXPECT_TRUE(read);
}

} // namespace

namespace {

// "Overlap Targets?" YES (the last item of the parameter view) runs both
// tested rows at once: four turns read both drives, where a sequential run
// would give its first hundred passes to the lower ID.
TEST_F(CsoFormKeysTest, OverlapTargetsYesRunsTheTestedRowsAtOnce)
{
    large->recorder().setRecording(true);
    put("CSOTestYN2", 1, 2);
    put("CSOMaxLBA2", 100, 4);
    put("CSOTestYN5", 1, 2);
    put("CSOMaxLBA5", 100, 4);
    keysscript(console, "<F5><ShiftTab> <F2>");
    console.pause(3).extended(scanF3).key(' ');
    EXPECT_EQ(CsoParameterScreen(&handle, store), rcOk);
    EXPECT_EQ(stored("CSOOverlapYN") & 0xFFFF, 1u);
    auto reads = [](const RequestRecorder& recorder) {
        int count = 0;
        for (const RecordedRequest& request : recorder.requests()) {
            count += request.cdb[0] == 0x28 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(reads(drive->recorder()), 4);
    EXPECT_EQ(reads(large->recorder()), 4);
}

} // namespace
