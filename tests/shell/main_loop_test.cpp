#include <cstdlib>
#include <string>

#include "emulator/drive_catalog.h"
#include "emulator/emulated_device.h"
#include "emulator/family_profile.h"
#include "forms/option_store.h"
#include "shell/bus_scan.h"
#include "platform/aspi/bus_manager.h"
#include "scsi/program_settings.h"
#include "shell/main_loop.h"
#include "tests/forms/forms_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/recording_manager.h"

namespace {

// Host at 7; a family drive at 0, an unknown one at 3, one beyond the narrow bus at 9.
struct MainLoopTest : FormsTest {
    BusManager bus;
    RecordingManager manager{bus};
    AdapterHandle handle{&manager, nullptr};
    TargetTable table;
    OptionStore store;
    EmulatedDevice* family = nullptr;
    EmulatedDevice* wide = nullptr;

    EmulatedDevice* attach(uint8_t id, const char* product)
    {
        DiskConfig config;
        config.product = product;
        auto device = MakeEmulatedDisk(config);
        EmulatedDevice* drive = device.get();
        drive->recorder().setRecording(true);
        bus.attach(0, id, std::move(device));
        return drive;
    }

    void SetUp() override
    {
        FormsTest::SetUp();
        Settings() = ProgramSettings{};
        bus.addAdapter();
        family = attach(0, "DGN-712");
        attach(3, "EMULATED DISK");
        wide = attach(9, "DQT-409");
        optionstoreinit(store);
    }
    void TearDown() override
    {
        Settings() = ProgramSettings{};
        FormsTest::TearDown();
    }

    MainScreenOutcome run(std::string_view keys)
    {
        TargetTableScan(&handle, table);
        keysscript(console, keys);
        MainScreenOutcome outcome = MainScreenRun(&handle, table, store);
        EXPECT_EQ(console.keysLeft(), 0u);
        return outcome;
    }

    std::string shownrow(size_t screen, int row) const { return screenrow(console.shown.at(screen), row); }
    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
};

TEST_F(MainLoopTest, TargetsShowHostFamiliesAndNoConnection)
{
    struct Target {
        int row;
        int column;
        const char* text;
    };
    const Target narrow[] = {
        {4, 12, "Garnet Ultra SCSI         "}, {5, 12, "No Connection             "},
        {7, 12, "Unknown                   "}, {11, 12, "Host                      "},
        {5, 52, "No Connection             "},
    };
    EXPECT_EQ(run("<F3>"), mainScreenLeft);
    for (const Target& t : narrow) {
        EXPECT_EQ(shownrow(0, t.row).substr(t.column - 1, 26), t.text) << t.row << "," << t.column;
        EXPECT_EQ(console.shown[0].cells[t.row - 1][t.column - 1].foreground, 14);
    }
    // The drive at 0 had its power-on unit attention pending and is present.
    EXPECT_EQ(family->recorder().opcodes().front(), 0x00);
    EXPECT_TRUE(wide->recorder().requests().empty());
}

TEST_F(MainLoopTest, WideBusScansAllSixteenIds)
{
    Settings().targetCount = 16;
    EXPECT_EQ(run("<F3>"), mainScreenLeft);
    EXPECT_EQ(shownrow(0, 5).substr(51, 26), "Quartz Ultra SCSI         ");
    EXPECT_EQ(shownrow(0, 11).substr(11, 26), "Host                      ");
    EXPECT_FALSE(wide->recorder().requests().empty());
}

TEST_F(MainLoopTest, MenuNumbersOutsideTheMenuRunNothing)
{
    EXPECT_EQ(run("0<Enter><CtrlBS>18<Enter><CtrlBS><Enter><F3>"), mainScreenLeft);
    EXPECT_FALSE(wasShown(17, "not available"));
    EXPECT_FALSE(wasShown(21, "Successful"));
}

TEST_F(MainLoopTest, TypedNumberRunsTheFunctionAndShowsItsSuccess)
{
    EXPECT_EQ(run("4<Enter><CtrlBS>0<F2><F3>"), mainScreenLeft);
    EXPECT_EQ(family->recorder().opcodes().back(), 0x00);
    EXPECT_EQ(shownrow(console.shown.size() - 1, 21).substr(4, 70),
              std::string(22, ' ') + "Test Unit Ready Successful" + std::string(22, ' '));
}

TEST_F(MainLoopTest, SingleCommandMenuSaysSoWhenItsLastFormSucceeded)
{
    // Pre-Fetch of the drive at 0 from the menu of entry 16, then the menu left.
    EXPECT_EQ(run("16<Enter>3<Enter><F2><F3><F3>"), mainScreenLeft);
    EXPECT_EQ(family->recorder().opcodes().back(), 0x34);
    EXPECT_TRUE(wasShown(21, "PreFetch Successful"));
    EXPECT_EQ(shownrow(console.shown.size() - 1, 21).substr(4, 70),
              std::string(25, ' ') + "Single SCSI Command" + std::string(26, ' '));

    // Left with nothing run: no message. The menu cursor went to the entry
    // (row 16, column 52); the option field kept its text.
    console.shown.clear();
    EXPECT_EQ(run("16<Enter><F3><F3>"), mainScreenLeft);
    EXPECT_FALSE(wasShown(21, "Single SCSI Command"));
    const ConsoleScreen& last = console.shown.back();
    EXPECT_EQ(last.cells[15][51].background, console.shown.front().cells[12][1].background);
    EXPECT_EQ(shownrow(console.shown.size() - 1, 20).substr(39, 3), "16 ");
}

TEST_F(MainLoopTest, EnterInTheMenuRunsTheEntryUnderItsCursor)
{
    EXPECT_EQ(run("<Tab><Down><Down><Enter><CtrlBS>0<F2><F3><F3>"), mainScreenLeft);
    EXPECT_EQ(family->recorder().opcodes().back(), 0x12);
    EXPECT_TRUE(wasShown(21, "Inquiry Successful"));
}

TEST_F(MainLoopTest, EveryEnterPutsTheOptionCursorBackToItsStart)
{
    // 3 typed, then Inquiry run from the menu; back in the field 5 replaces the 3.
    EXPECT_EQ(run("3<Tab><Down><Down><Enter><F3><ShiftTab>5<F3>"), mainScreenLeft);
    EXPECT_EQ(shownrow(console.shown.size() - 1, 20).substr(39, 3), "5  ");
}

TEST_F(MainLoopTest, DigitsTypedInTheMenuStartANumberInTheOptionField)
{
    // The field's 3 is replaced by 17; Inquiry under the menu cursor does not run.
    EXPECT_EQ(run("3<Tab><Down><Down>17<Enter><F3><F3>"), mainScreenLeft);
    EXPECT_TRUE(wasShown(2, "Mark Error Log"));
    EXPECT_FALSE(wasShown(2, "Inquiry"));
    EXPECT_EQ(shownrow(console.shown.size() - 1, 20).substr(39, 3), "17 ");
    // One digit and Enter run that function.
    console.shown.clear();
    EXPECT_EQ(run("<Tab>4<Enter><CtrlBS>0<F2><F3>"), mainScreenLeft);
    EXPECT_EQ(family->recorder().opcodes().back(), 0x00);
    EXPECT_TRUE(wasShown(21, "Test Unit Ready Successful"));
}

TEST_F(MainLoopTest, LeavingAFormWithF3ShowsNoSuccess)
{
    EXPECT_EQ(run("3<Enter><F3><F3>"), mainScreenLeft);
    EXPECT_FALSE(wasShown(21, "Successful"));
}

TEST_F(MainLoopTest, ModeSenseSelectRunsFromEntrySixAndHasNoSuccessOfItsOwn)
{
    EXPECT_EQ(run("6<Enter>8<Enter><CtrlBS>0<F2><F4><F2><F3><F3>"), mainScreenLeft);
    EXPECT_TRUE(wasShown(2, "Mode Sense/Select"));
    EXPECT_TRUE(wasShown(21, "Mode Select Successful"));
    EXPECT_EQ(family->recorder().opcodes().back(), 0x15);
    EXPECT_EQ(shownrow(console.shown.size() - 1, 21).find("Successful"), std::string::npos);
    EXPECT_TRUE(wasShown(20, "Enter Option Number ==>"));
}

TEST_F(MainLoopTest, DriveExerciserRunsFromEntryTen)
{
    const uint16_t yes = 1;
    const uint32_t maxLba = 100;
    optionput(store, "CSOTestYN0", 2, &yes);
    optionput(store, "CSOMaxLBA0", 4, &maxLba);
    // F2 runs; F3 ends the run after its first pass; a key leaves the closing notice.
    EXPECT_EQ(run("10<Enter><F2><F3> <F3>"), mainScreenLeft);
    EXPECT_TRUE(wasShown(23, "CSO Finished -- Press a key to return to Main Menu"));
    EXPECT_TRUE(wasShown(21, "CSO Successful"));
}

TEST_F(MainLoopTest, TheDriveUtilityEntriesRunAndShowTheirSuccess)
{
    std::string message;
    bus.attach(0, 5, MakeEmulatedDrive(kFamilyModelNames[0], 0, 0, message));   // keeps error log markers
    ScratchDirectory scratch;
    for (const char* key : {"RDDFName", "RdBufFName", "ReadName"}) {
        std::string path = scratch.file(key);
        optionput(store, key, static_cast<uint16_t>(path.size() + 1), path.c_str());
    }
    struct Case {
        const char* keys;
        const char* success;
    };
    const Case cases[] = {
        {"11<Enter><CtrlBS>0<F2><F3>", "Diagnostic Successful"},
        {"<CtrlBS>12<Enter><CtrlBS>0<F2>y<F3>", "Reassign Successful"},
        {"<CtrlBS>13<Enter><CtrlBS>0<F2>x<F3>", "Read Defect Data successful"},
        {"<CtrlBS>14<Enter><CtrlBS>0<F2><F3><F3>", "Read Buffer successful"},
        {"<CtrlBS>15<Enter><CtrlBS>0<Tab><Tab><CtrlBS>1<F2><F3><F3>", "Read successful"},
        {"<CtrlBS>17<Enter><CtrlBS>5<F2><F3>", "Mark Error Log successful"},
    };
    for (const Case& c : cases) {
        console.shown.clear();
        EXPECT_EQ(run(c.keys), mainScreenLeft) << c.success;
        EXPECT_TRUE(wasShown(21, c.success)) << c.success;
    }
    EXPECT_EQ(scratch.names().size(), 3u);
}

TEST_F(MainLoopTest, RescanFindsADriveAttachedSinceStartUp)
{
    TargetTableScan(&handle, table);
    console.extended(scanF4);
    keysscript(console, "<F3>");
    attach(5, "DOX-813");
    EXPECT_EQ(MainScreenRun(&handle, table, store), mainScreenLeft);
    EXPECT_EQ(shownrow(0, 9).substr(11, 26), "No Connection             ");
    EXPECT_EQ(shownrow(console.shown.size() - 1, 9).substr(11, 26), "Onyx FC-AL                ");
    EXPECT_EQ(shownrow(console.shown.size() - 1, 21).substr(29, 19), "Rescanning SCSI Bus");
}

TEST_F(MainLoopTest, CommandShellComesBackToTheMainScreen)
{
    const char* saved = std::getenv("SHELL");
    std::string shell = saved != nullptr ? saved : "";
    setenv("SHELL", "/bin/true", 1);
    EXPECT_EQ(run("<F10><F3>"), mainScreenLeft);
    setenv("SHELL", shell.c_str(), 1);
    EXPECT_EQ(console.suspends(), 1);
    EXPECT_EQ(shownrow(console.shown.size() - 1, 1).substr(25, 31), "Orvane Storage Systems Division");
}

} // namespace
