#include <unistd.h>

#include <cstdio>
#include <functional>
#include <utility>

#include "forms/option_file.h"
#include "tests/utility/unit_form_fixture.h"
#include "utility/unit_commands.h"

namespace {

using FormRun = uint16_t (*)(AdapterHandle*, OptionStore&);

struct CdbCase {
    const char* name;
    FormRun run;
    const char* keys;
    std::vector<uint8_t> cdb;
    uint16_t result;
};

TEST_F(UnitFormTest, EachFormSendsItsCommandWithTheFormsValues)
{
    const CdbCase cases[] = {
        {"stop, immediate", StartStopUnitRun, "<CtrlBS>2<Tab> <Tab> <F2>", {0x1B, 0x01, 0, 0, 0, 0}, rcOk},
        {"start, not immediate", StartStopUnitRun, "<CtrlBS>2<F2>", {0x1B, 0, 0, 0, 0x01, 0}, rcOk},
        {"standard inquiry", InquiryRun, "<CtrlBS>2<F2><F3>", {0x12, 0, 0, 0, 0xFF, 0}, rcOk},
        {"EVPD NO sends page 0", InquiryRun, "<CtrlBS>2<Tab><CtrlBS>128<F2><F3>", {0x12, 0, 0, 0, 0xFF, 0}, rcOk},
        {"EVPD page 80h", InquiryRun, "<CtrlBS>2<Tab><CtrlBS>0x80<Tab><CtrlBS>36<Tab> <F2><F3>",
         {0x12, 0x01, 0x80, 0, 36, 0}, rcOk},
        {"test unit ready", TestUnitReadyRun, "<CtrlBS>2<F2>", {0, 0, 0, 0, 0, 0}, rcOk},
        {"PMI OFF sends LBA 0", ReadCapacityRun, "<CtrlBS>2<Tab><CtrlBS>500<F2>x", {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, rcOk},
        {"PMI ON", ReadCapacityRun, "<CtrlBS>2<Tab><CtrlBS>500<Tab> <F2>x", {0x25, 0, 0, 0, 0x01, 0xF4, 0, 0, 0x01, 0},
         rcOk},
        {"request sense", RequestSenseRun, "<CtrlBS>2<Tab><CtrlBS>18<F2>x", {0x03, 0, 0, 0, 18, 0}, rcOk},
    };
    for (const CdbCase& c : cases) {
        drive->recorder().clear();
        store = OptionStore{};
        SCOPED_TRACE(c.name);
        keysscript(console, c.keys);
        EXPECT_EQ(c.run(&handle, store), c.result);
        ASSERT_FALSE(cdbs().empty());
        EXPECT_EQ(cdbs().back(), c.cdb);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
}

TEST_F(UnitFormTest, TheFormShowsItsFrameAndRememberedValues)
{
    uint16_t target = 5;
    optionput(store, "TargetID", 2, &target);
    keysscript(console, "<F3>");
    EXPECT_EQ(InquiryRun(&handle, store), kFormLeft);
    const ConsoleScreen& shown = console.shown.front();
    auto text = [&](int row, int column, int count) {
        std::string cells;
        for (int i = 0; i < count; ++i) {
            cells.push_back(static_cast<char>(shown.cells[row - 1][column - 1 + i].character));
        }
        return cells;
    };
    EXPECT_EQ(text(1, 26, 31), "Orvane Storage Systems Division");
    EXPECT_EQ(text(2, 36, 7), "Inquiry");
    EXPECT_EQ(text(8, 30, 14), "Target ID 5   ");
    EXPECT_EQ(text(11, 30, 13), "EVPD      NO ");
    EXPECT_EQ(text(13, 30, 15), "Page      0    ");
    EXPECT_EQ(text(15, 30, 15), "Length    255  ");
    EXPECT_EQ(text(24, 12, 19), "F2 Execute  F3 Exit");
    EXPECT_EQ(shown.cells[23][11].background, 1);
    EXPECT_EQ(shown.cells[23][13].background, 0);
    EXPECT_TRUE(cdbs().empty());
}

TEST_F(UnitFormTest, InquiryShowsTheDataInTheDumpViewer)
{
    keysscript(console, "<CtrlBS>2<F2><F3>");
    EXPECT_EQ(InquiryRun(&handle, store), rcOk);
    EXPECT_TRUE(wasShown(7, "ZEPHEMU "));
    EXPECT_TRUE(wasShown(8, "EMULATED DISK"));
    EXPECT_TRUE(wasShown(24, "Press F3 to exit."));
}

TEST_F(UnitFormTest, StartStopUnitSaysWhatItDoes)
{
    const std::pair<const char*, const char*> cases[] = {{"<CtrlBS>2<Tab> <F2>", "Stopping unit...  "},
                                                         {"<CtrlBS>2<F2>", "Starting unit...  "}};
    for (const auto& [keys, shown] : cases) {
        store = OptionStore{};
        keysscript(console, keys);
        EXPECT_EQ(StartStopUnitRun(&handle, store), rcOk);
        EXPECT_EQ(cells(19, 31, 18), shown);
    }
}

TEST_F(UnitFormTest, ReadCapacityShowsLastBlockAndBlockLength)
{
    keysscript(console, "<CtrlBS>2<F2>x");
    EXPECT_EQ(ReadCapacityRun(&handle, store), rcOk);
    EXPECT_EQ(cells(17, 21, 39), "         LBA:  2097151       0x1fffff  ");
    EXPECT_EQ(cells(19, 21, 39), "Block Length:  512           0x200     ");
    EXPECT_EQ(ConsoleCellAt(17, 21).background, 1);
    EXPECT_EQ(cells(24, 28, 24), "Press a key to continue.");
}

TEST_F(UnitFormTest, RequestSenseShowsTheSenseBytes)
{
    ScsiStatus status;
    static_cast<void>(ScsiStartStopUnit(status, &handle, kDriveId, 0, 0));
    static_cast<void>(ScsiTestUnitReady(status, &handle, kDriveId));
    keysscript(console, "<CtrlBS>2<F2>x");
    EXPECT_EQ(RequestSenseRun(&handle, store), rcOk);
    EXPECT_TRUE(wasShown(7, "70 00 02 "));
    EXPECT_EQ(cells(23, 1, 80), "     NOT READY: Logical unit not ready, initializing command required" + std::string(11, ' '));
    EXPECT_EQ(ConsoleCellAt(23, 6), (ConsoleCell{'N', 7, 0}));
    EXPECT_EQ(cells(24, 28, 24), "Press a key to continue.");
}

TEST_F(UnitFormTest, RequestSenseShowsTheBytesOfAShortAnswer)
{
    // Most drives send 18 bytes of sense whatever the length asked.
    ScsiStatus status;
    static_cast<void>(ScsiStartStopUnit(status, &handle, kDriveId, 0, 0));
    static_cast<void>(ScsiTestUnitReady(status, &handle, kDriveId));
    shortanswer(0x03, 18);
    keysscript(console, "<CtrlBS>2<F2>x");
    EXPECT_EQ(RequestSenseRun(&handle, store), rcOk);
    EXPECT_TRUE(wasShown(7, "70 00 02 "));
    EXPECT_EQ(cells(8, 1, 50), "     00 00" + std::string(40, ' '));
    EXPECT_EQ(cells(23, 6, 10), "NOT READY:");
    EXPECT_EQ(console.keysLeft(), 0u);
}

struct FailureCase {
    const char* name;
    FormRun run;
    const char* keys;
    const char* shown;
    uint16_t result;
};

TEST_F(UnitFormTest, CheckConditionsAndBusErrorsAreReported)
{
    const FailureCase cases[] = {
        {"start/stop stays", StartStopUnitRun, "<CtrlBS>2<F2> <F3>", "Check condition received on StartStopUnit.", kFormLeft},
        {"inquiry", InquiryRun, "<CtrlBS>2<F2> ", "Check condition received on Inquiry.", rcCommandError},
        {"test unit ready stays", TestUnitReadyRun, "<CtrlBS>2<F2> <F3>", "Check condition received on TestUnitReady.",
         kTestUnitReadyLeft},
        {"read capacity", ReadCapacityRun, "<CtrlBS>2<F2> ", "Check condition received on ReadCapacity.", rcCommandError},
        {"request sense", RequestSenseRun, "<CtrlBS>2<F2> ", "Check condition received on RequestSense??.", rcCommandError},
        {"no drive at 4", InquiryRun, "<CtrlBS>4<F2> ", "SCSI Bus or Controller Error", rcFailed},
        {"no drive at 15", ReadCapacityRun, "<CtrlBS>15<F2> ", "SCSI Bus or Controller Error", rcFailed},
        {"test unit ready, no drive", TestUnitReadyRun, "<CtrlBS>4<F2> <F3>", "SCSI BUS/Controller Error during TestUnitReady.",
         kTestUnitReadyLeft},
    };
    for (const FailureCase& c : cases) {
        drive->faults().clear();
        checkcondition(std::nullopt, 0, {keyHardwareError, 0x44, 0, 0x0199});
        console.shown.clear();
        keysscript(console, c.keys);
        EXPECT_EQ(c.run(&handle, store), c.result) << c.name;
        EXPECT_TRUE(wasShown(17, c.shown)) << c.name;
        EXPECT_EQ(console.keysLeft(), 0u) << c.name;
    }
}

TEST_F(UnitFormTest, CheckConditionBoxShowsTheSenseBytes)
{
    checkcondition(std::nullopt, 0, {keyHardwareError, 0x44, 0, 0x0199});
    keysscript(console, "<CtrlBS>2<F2> <F3>");
    EXPECT_EQ(TestUnitReadyRun(&handle, store), kTestUnitReadyLeft);
    EXPECT_TRUE(wasShown(19, "70 00 04"));
    EXPECT_TRUE(wasShown(21, "HARDWARE ERROR: Internal target failure"));
}

TEST_F(UnitFormTest, BadValuesAreRefusedBeforeAnythingIsSent)
{
    const FailureCase cases[] = {
        {"target 16", TestUnitReadyRun, "<CtrlBS>16<F2> <F3>", "Invalid target", kTestUnitReadyLeft},
        {"page 256", InquiryRun, "<CtrlBS>2<Tab><CtrlBS>256<Tab> <F2> <F3>", "Invalid page", kFormLeft},
        {"length 256", InquiryRun, "<CtrlBS>2<Tab><Tab><CtrlBS>256<F2> <F3>", "Invalid length", kFormLeft},
        {"sense length 300", RequestSenseRun, "<CtrlBS>2<Tab><CtrlBS>300<F2> <F3>", "Invalid length", kFormLeft},
    };
    for (const FailureCase& c : cases) {
        store = OptionStore{};
        console.shown.clear();
        keysscript(console, c.keys);
        EXPECT_EQ(c.run(&handle, store), c.result) << c.name;
        EXPECT_TRUE(wasShown(17, c.shown)) << c.name;
        EXPECT_TRUE(cdbs().empty()) << c.name;
    }
}

TEST_F(UnitFormTest, InvalidTargetPutsTheFocusBackOnTheTargetField)
{
    // After the box the focus is on the target field: the typed 2 replaces 16.
    keysscript(console, "<CtrlBS>16<F2> <CtrlBS>2<F2>");
    EXPECT_EQ(TestUnitReadyRun(&handle, store), rcOk);
    EXPECT_EQ(cdbs().size(), 1u);
}

TEST_F(UnitFormTest, EnterOnAnOutOfRangeTargetOpensThePickList)
{
    keysscript(console, "<CtrlBS>16<Enter><Right><Right><Enter><F2>");
    EXPECT_EQ(TestUnitReadyRun(&handle, store), rcOk);
    EXPECT_EQ(stored("TargetID"), 2u);
    EXPECT_EQ(cdbs().size(), 1u);
}

TEST_F(UnitFormTest, OptionsAreRememberedAcrossARestart)
{
    struct Remembered {
        const char* name;
        FormRun run;
        const char* keys;
        int row;
        int column;
        const char* shown;
    };
    const Remembered cases[] = {
        {"immediate", StartStopUnitRun, "<CtrlBS>3<Tab><Tab> <F3>", 13, 40, "YES"},
        {"start", StartStopUnitRun, "<Tab> <F3>", 11, 40, "NO "},
        {"inquiry page", InquiryRun, "<Tab><CtrlBS>131<F3>", 13, 40, "131  "},
        {"inquiry target", InquiryRun, "<CtrlBS>9<F3>", 8, 40, "9  "},
        {"read capacity LBA", ReadCapacityRun, "<Tab><CtrlBS>123456789<F3>", 13, 40, "123456789 "},
        {"read capacity PMI", ReadCapacityRun, "<Tab><Tab> <F3>", 11, 40, "ON "},
        {"sense length", RequestSenseRun, "<Tab><CtrlBS>18<F3>", 11, 40, "18   "},
    };
    char path[] = "/tmp/zeph-unit-options-XXXXXX";
    int descriptor = mkstemp(path);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    for (const Remembered& c : cases) {
        keysscript(console, c.keys);
        c.run(&handle, store);
        ASSERT_EQ(optionfilesave(store, path), rcOk);
        OptionStore restarted;
        optionstoreinit(restarted);
        ASSERT_EQ(optionfileload(restarted, path), rcOk);
        store = restarted;
        keysscript(console, "<F3>");
        c.run(&handle, store);
        EXPECT_EQ(cells(c.row, c.column, static_cast<int>(std::string(c.shown).size())), c.shown) << c.name;
    }
    std::remove(path);
    EXPECT_TRUE(cdbs().empty());
}

} // namespace
