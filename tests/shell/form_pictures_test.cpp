// Every form as the operator first sees it, held as a picture of its cells
// and colours: building the forms differently must not move one cell.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "copy/copy_drive_form.h"
#include "cso/cso_parameter_form.h"
#include "emulator/emulated_device.h"
#include "forms/option_store.h"
#include "forms/screen.h"
#include "logdump/log_dump_form.h"
#include "logdump/log_layout.h"
#include "modepages/mode_editor.h"
#include "platform/aspi/bus_manager.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "scsi/target_table.h"
#include "shell/main_screen.h"
#include "single/log_select_form.h"
#include "single/log_sense_form.h"
#include "single/single_command_menu.h"
#include "single/single_forms.h"
#include "tests/forms/forms_fixture.h"
#include "tests/shell/form_pictures.h"
#include "tests/support/screen_reading.h"
#include "update/microcode_update_form.h"
#include "utility/format_unit_form.h"
#include "utility/unit_commands.h"
#include "utility/utility_forms.h"

namespace {

// Keeps the screen as it stood when each key was awaited.
struct PictureConsole : HeadlessConsole {
    using HeadlessConsole::HeadlessConsole;
    std::vector<ConsoleScreen> atKeys;
    bool prefixRead = false;
    int readKey() override
    {
        if (!prefixRead) {
            atKeys.push_back(ConsoleState());
        }
        int byte = HeadlessConsole::readKey();
        prefixRead = !prefixRead && (byte == kKeyPrefix || byte == kKeyPrefixE0);
        return byte;
    }
};

TargetTable sampletable()
{
    TargetTable table{};
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        table[id].targetId = id;
        table[id].familyName = "No Connection";
    }
    table[7].familyName = "Host";
    table[2].familyName = "Garnet Ultra SCSI";
    table[2].updateFlag = 1;
    table[3].familyName = "Quartz SSA";
    table[3].updateFlag = 1;
    table[12].familyName = "Unknown";
    return table;
}

void putText(OptionStore& store, const char* key, const char* text)
{
    optionput(store, key, static_cast<uint16_t>(std::strlen(text) + 1), text);
}
void put16(OptionStore& store, const char* key, uint16_t value) { optionput(store, key, 2, &value); }
void put32(OptionStore& store, const char* key, uint32_t value) { optionput(store, key, 4, &value); }

// Runs a form on a headless console of the video mode with F3 as its only
// key; answers the pictures the form took or stood at while it waited.
std::vector<std::string> pictures(int videoMode, const std::function<void(PictureConsole&, OptionStore&)>& form)
{
    PictureConsole console(videoMode);
    HeadlessConsoleScope scope(console);
    Settings() = ProgramSettings{};
    screenstartup("");
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleClear();
    OptionStore store;
    optionstoreinit(store);
    put16(store, "TargetID", 3);
    put16(store, "UPDTMicroYN3", 0);
    putText(store, "UPDTMicroFile2", "CODE.BIN");
    put16(store, "CSOTestYN1", 1);
    put32(store, "CSOMinLBA1", 5);
    put32(store, "CSOMaxLBA1", 900);
    put16(store, "CSOLogYN1", 1);
    put32(store, "CSORWRatio", 55);
    form(console, store);
    std::vector<std::string> taken;
    for (const ConsoleScreen& screen : console.atKeys) {
        taken.push_back(screenpicture(screen));
    }
    screenshutdown();
    return taken;
}

using UnitRun = uint16_t (*)(AdapterHandle*, OptionStore&);

std::vector<std::string> unitform(UnitRun run)
{
    return pictures(kVideoModeColour, [run](PictureConsole& console, OptionStore& store) {
        console.extended(scanF3);
        run(nullptr, store);
    });
}

std::vector<std::string> codeupdate(int videoMode)
{
    return pictures(videoMode, [](PictureConsole& console, OptionStore& store) {
        console.extended(scanF3);
        TargetTable table = sampletable();
        CodeUpdateForm(table, nullptr, store);
    });
}

// The exerciser's target view, then its parameter view.
std::vector<std::string> exerciser()
{
    return pictures(kVideoModeColour, [](PictureConsole& console, OptionStore& store) {
        console.extended(scanF5).extended(scanF3);
        CsoParameterScreen(nullptr, store);
    });
}

// Drives of classes 10 and 9 at IDs 2 and 3 whose block length cannot be read: no transport answers.
std::vector<std::string> formatunit()
{
    return pictures(kVideoModeColour, [](PictureConsole& console, OptionStore& store) {
        TargetTable table = sampletable();
        table[2].driveClass = 10;
        table[3].driveClass = 9;
        put16(store, "FormatFormat?2", 1);
        put32(store, "FormatBlockLen2", 520);
        console.extended(scanF3);
        FormatScreen(table, nullptr, store);
    });
}

// Rows of drives that are dumped with their comma-separated file, of one
// dumped through log pages (a report alone), and of targets that cannot be dumped.
std::vector<std::string> logdump()
{
    return pictures(kVideoModeColour, [](PictureConsole& console, OptionStore& store) {
        console.extended(scanF3);
        TargetTable table = sampletable();
        for (auto [id, driveClass] : {std::pair{2, 12}, {3, 10}, {12, 14}}) {
            table[id].driveClass = static_cast<int16_t>(driveClass);
            LogLayoutFill(table[id]);
        }
        put16(store, "DumpLogsYN3", 0);
        putText(store, "DumpCSVFilename2", "GS120007.44C");
        LogDumpRun(table, nullptr, store);
    });
}

std::vector<std::string> mainscreen()
{
    return pictures(kVideoModeColour, [](PictureConsole& console, OptionStore&) {
        std::unique_ptr<Screen> screen = MainScreenBuild(sampletable());
        ASSERT_NE(screen, nullptr);
        screendraw(*screen, true);
        console.atKeys.push_back(ConsoleState());
    });
}

// The mode page editor on the keys, a standard emulated disk at ID 3.
std::vector<std::string> modeeditor(const char* keys, const std::function<void(AdapterHandle*, OptionStore&)>& run)
{
    return pictures(kVideoModeColour, [&](PictureConsole& console, OptionStore& store) {
        BusManager bus;
        bus.addAdapter();
        bus.attach(0, 3, MakeEmulatedDisk(DiskConfig{}));
        AdapterHandle handle{&bus, nullptr};
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &handle, 3));   // the power-on unit attention
        keysscript(console, keys);
        run(&handle, store);
    });
}

TEST(FormPictures, ModePageEditorScreens)
{
    auto entry = [](uint8_t value) {
        return [value](AdapterHandle* adapter, OptionStore& store) {
            put16(store, "GenericPage", 63);
            putText(store, "FileName", "NONE.DAT");
            ModePageEdit(adapter, value, store);
        };
    };
    EXPECT_EQ(modeeditor("<F3>", [](AdapterHandle* adapter, OptionStore& store) { ModeEditorRun(adapter, store); }),
              std::vector<std::string>{kMainModePicture});
    // The caching page before and after F2, the Select Screen over it and F3 on it.
    EXPECT_EQ(modeeditor("<F2><F4><F3><Enter>", entry(7)),
              (std::vector<std::string>{kSecondModePicture, kCachingPagePicture, kSelectScreenPicture,
                                        kSelectAbortedPicture}));
    // The Generic entry on all pages, a file name asked for over it and a file that is not there.
    EXPECT_EQ(modeeditor("<F2><F5><Enter><Enter><F3>", entry(13)),
              (std::vector<std::string>{kGenericEntryPicture, kGenericPagePicture, kInputFilePicture,
                                        kFileErrorPicture, kGenericPagePicture}));
}

TEST(FormPictures, UnitCommandForms)
{
    EXPECT_EQ(unitform(StartStopUnitRun), std::vector<std::string>{kStartStopPicture});
    EXPECT_EQ(unitform(InquiryRun), std::vector<std::string>{kInquiryPicture});
    EXPECT_EQ(unitform(TestUnitReadyRun), std::vector<std::string>{kTestUnitReadyPicture});
    EXPECT_EQ(unitform(ReadCapacityRun), std::vector<std::string>{kReadCapacityPicture});
    EXPECT_EQ(unitform(RequestSenseRun), std::vector<std::string>{kRequestSensePicture});
}

// The Diagnostic form with the physical sector items its remembered choices show.
std::vector<std::string> diagnosticphysical()
{
    return pictures(kVideoModeColour, [](PictureConsole& console, OptionStore& store) {
        put16(store, "SendDiagSelfTest", 0);
        put16(store, "SendDiagTranslate", 1);
        put32(store, "SendDiagCylindar", 70000);
        console.extended(scanF3);
        DiagnosticScreen(nullptr, store);
    });
}

TEST(FormPictures, DriveUtilityForms)
{
    EXPECT_EQ(unitform(DiagnosticScreen), std::vector<std::string>{kDiagnosticPicture});
    EXPECT_EQ(diagnosticphysical(), std::vector<std::string>{kDiagnosticPhysicalPicture});
    EXPECT_EQ(unitform(ReassignScreen), std::vector<std::string>{kReassignPicture});
    EXPECT_EQ(unitform(ReadDefectDataRun), std::vector<std::string>{kReadDefectDataPicture});
    EXPECT_EQ(unitform(ReadBufferRun), std::vector<std::string>{kReadBufferPicture});
    EXPECT_EQ(unitform(Read10Run), std::vector<std::string>{kRead10Picture});
    EXPECT_EQ(unitform(MarkErrorLogRun), std::vector<std::string>{kMarkErrorLogPicture});
}

std::vector<std::string> singlemenu()
{
    return pictures(kVideoModeColour, [](PictureConsole& console, OptionStore& store) {
        console.extended(scanF3);
        SingleCommandMenu(sampletable(), nullptr, store);
    });
}

std::vector<std::string> tableform(uint16_t (*run)(const TargetTable&, AdapterHandle*, OptionStore&))
{
    return pictures(kVideoModeColour, [run](PictureConsole& console, OptionStore& store) {
        console.extended(scanF3);
        run(sampletable(), nullptr, store);
    });
}

TEST(FormPictures, SingleCommandMenuAndForms)
{
    EXPECT_EQ(singlemenu(), std::vector<std::string>{kSingleMenuPicture});
    EXPECT_EQ(unitform([](AdapterHandle* a, OptionStore& s) { return GenericScreen(a, s); }),
              std::vector<std::string>{kGenericPicture});
    EXPECT_EQ(unitform(PreFetchScreen), std::vector<std::string>{kPreFetchPicture});
    EXPECT_EQ(tableform(ReadLongScreen), std::vector<std::string>{kReadLongPicture});
    EXPECT_EQ(unitform(ReleaseScreen), std::vector<std::string>{kReleasePicture});
    EXPECT_EQ(unitform(ReserveScreen), std::vector<std::string>{kReservePicture});
    EXPECT_EQ(unitform(ResetDeviceScreen), std::vector<std::string>{kResetDevicePicture});
    EXPECT_EQ(unitform(RezeroScreen), std::vector<std::string>{kRezeroPicture});
    EXPECT_EQ(unitform(SeekScreen), std::vector<std::string>{kSeekPicture});
    EXPECT_EQ(unitform(SyncCacheScreen), std::vector<std::string>{kSyncCachePicture});
    EXPECT_EQ(unitform(VerifyScreen), std::vector<std::string>{kVerifyPicture});
    EXPECT_EQ(unitform(WriteScreen), std::vector<std::string>{kWritePicture});
    EXPECT_EQ(unitform(WriteVerifyScreen), std::vector<std::string>{kWriteVerifyPicture});
    EXPECT_EQ(unitform(WriteBufferScreen), std::vector<std::string>{kWriteBufferPicture});
    EXPECT_EQ(tableform(WriteLongScreen), std::vector<std::string>{kWriteLongPicture});
    EXPECT_EQ(unitform(WriteSameScreen), std::vector<std::string>{kWriteSamePicture});
}

TEST(FormPictures, LogSenseAndLogSelectForms)
{
    EXPECT_EQ(unitform(LogSenseScreen), std::vector<std::string>{kLogSensePicture});
    EXPECT_EQ(unitform(LogSelectScreen), std::vector<std::string>{kLogSelectPicture});
}

TEST(FormPictures, CodeUpdateRowsInColourAndInBlackAndWhite)
{
    EXPECT_EQ(codeupdate(kVideoModeColour), std::vector<std::string>{kCodeUpdatePicture});
    EXPECT_EQ(codeupdate(kVideoModeMonochrome), std::vector<std::string>{kCodeUpdateMonochromePicture});
}

TEST(FormPictures, ExerciserTargetRowsAndParameterView)
{
    EXPECT_EQ(exerciser(), (std::vector<std::string>{kExerciserTargetsPicture, kExerciserParametersPicture}));
}

TEST(FormPictures, CopyEntireDrive)
{
    std::vector<std::string> taken = pictures(kVideoModeColour, [](PictureConsole& console, OptionStore& store) {
        put16(store, "CopyTarget", 1);
        console.extended(scanF3);
        CopyDriveScreen(nullptr, store, sampletable());
    });
    EXPECT_EQ(taken, std::vector<std::string>{kCopyDrivePicture});
}

TEST(FormPictures, FormatUnitRows)
{
    EXPECT_EQ(formatunit(), std::vector<std::string>{kFormatUnitPicture});
}

TEST(FormPictures, LogDumpRows)
{
    EXPECT_EQ(logdump(), std::vector<std::string>{kLogDumpPicture});
}

TEST(FormPictures, MainScreen)
{
    EXPECT_EQ(mainscreen(), std::vector<std::string>{kMainScreenPicture});
}

} // namespace
