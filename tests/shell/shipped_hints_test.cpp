#include <algorithm>
#include <set>

#include "emulator/emulated_device.h"
#include "emulator/mode_pages.h"
#include "forms/help_hints.h"
#include "forms/help_hooks.h"
#include "shell/bus_scan.h"
#include "platform/aspi/bus_manager.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "shell/main_loop.h"
#include "tests/forms/forms_fixture.h"
#include "utility/unit_commands.h"

namespace {

// Row 25 of the screen shown at each key read, without trailing blanks.
std::vector<std::string> hintrows(const RecordingConsole& console)
{
    std::vector<std::string> rows;
    for (const ConsoleScreen& screen : console.shown) {
        std::string row;
        for (const ConsoleCell& cell : screen.cells[24]) {
            row.push_back(static_cast<char>(cell.character));
        }
        rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    return rows;
}

bool contains(const std::vector<std::string>& rows, const std::string& text)
{
    return std::find(rows.begin(), rows.end(), text) != rows.end();
}

std::string trimmed(std::string row) { return row.erase(row.find_last_not_of(' ') + 1); }

bool boxopen(const ConsoleScreen& screen)
{
    return screenrow(screen, 24).starts_with("    Scroll using Up, Down, PgUp, PgDn, Home, End.  Press F3 or Esc");
}

// Rows first to last of a shown screen, without trailing blanks.
std::vector<std::string> rowsof(const ConsoleScreen& screen, int first, int last)
{
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) {
        rows.push_back(trimmed(screenrow(screen, row)));
    }
    return rows;
}

// One opening of the help box among the screens shown at the key reads.
struct Opening {
    const ConsoleScreen* before;   // at the read of F1
    std::vector<const ConsoleScreen*> open;
    const ConsoleScreen* after;    // at the first read after the box closed
};

std::vector<Opening> openings(const std::vector<ConsoleScreen>& shown)
{
    std::vector<Opening> found;
    for (size_t i = 1; i < shown.size(); ++i) {
        if (!boxopen(shown[i])) {
            continue;
        }
        Opening opening{&shown[i - 1], {}, nullptr};
        for (; i < shown.size() && boxopen(shown[i]); ++i) {
            opening.open.push_back(&shown[i]);
        }
        opening.after = i < shown.size() ? &shown[i] : nullptr;
        found.push_back(opening);
    }
    return found;
}

void expectrestored(const Opening& opening)
{
    ASSERT_NE(opening.after, nullptr);
    const ConsoleScreen& before = *opening.before;
    const ConsoleScreen& after = *opening.after;
    EXPECT_EQ(cellschanged(before, after), 0);
    EXPECT_EQ(after.cursorVisible, before.cursorVisible);
    EXPECT_EQ(after.cursorRow, before.cursorRow);
    EXPECT_EQ(after.cursorColumn, before.cursorColumn);
    EXPECT_EQ(after.cursorShape, before.cursorShape);
}

// A drive at ID 0 whose every page of the mode editor's forms is long
// enough for its form and changeable in every bit, so that each field is
// an item with its hint.
void AttachOpenModeDrive(BusManager& bus, AdapterHandle& handle)
{
    struct Page {
        uint8_t code;
        uint8_t length;
    };
    constexpr Page kPages[] = {{0x00, 14}, {0x01, 10}, {0x02, 14}, {0x03, 22}, {0x04, 22}, {0x07, 10},
                               {0x08, 18}, {0x09, 14}, {0x0A, 6},  {0x0C, 22}, {0x19, 6},  {0x1C, 10}};
    auto disk = std::make_unique<DiskModel>(DiskConfig{});
    for (const Page& page : kPages) {
        const std::vector<uint8_t> values(page.length, 0);
        const std::vector<uint8_t> changeable(page.length, 0xFF);
        disk->modePages().put(MakeModePage(page.code, values, changeable));
    }
    ASSERT_TRUE(bus.attach(0, 0, std::make_unique<EmulatedDevice>(std::move(disk))));
    ScsiStatus status;
    EXPECT_EQ(ScsiTestUnitReady(status, &handle, 0), rcCommandError);   // the power-on unit attention
}

// The box over the main screen as it opens from the option field.
constexpr const char* kMainScreenBox = R"(01|                         Orvane Storage Systems Division|7/0*25 7/1*31 7/0*24
02|                             ZEPHALIN Version 11.0F Beta|7/0*29 7/1*27 7/0*24
03|                                     Help|7/1*37 15/1*4 7/1*39
04| Function keys|7/1*1 15/1*13 7/1*66
05| F3  Exit|7/1*1 14/1*2 7/1*77
06| F4  Rescan|7/1*1 14/1*2 7/1*77
07| F10 DOS Shell|7/1*1 14/1*3 7/1*76
08||7/1*80
09| Field hints|7/1*1 15/1*11 7/1*68
10| Enter Option Number ==>|7/1*1 14/1*23 7/1*56
11| Type the number of a function from the menu and press Enter.|7/1*80
12| List|7/1*1 14/1*4 7/1*75
13| Arrows move through the menu; Enter runs the function under the cursor.|7/1*80
14||7/1*80
15||7/1*80
16||7/1*80
17||7/1*80
18||7/1*80
19||7/1*80
20||7/1*80
21||7/1*80
22||7/1*80
23|                             Lines 1 to 10 of 10|7/1*80
24|    Scroll using Up, Down, PgUp, PgDn, Home, End.  Press F3 or Esc to close.|7/0*80
)";

// The shipped help file, a bus with only the host and an option store.
struct ShippedHelp : ::testing::Test {
    RecordingConsole console;
    HeadlessConsoleScope scope{console};
    BusManager bus;
    AdapterHandle handle{&bus, nullptr};
    TargetTable table;
    OptionStore store;

    void SetUp() override
    {
        helphintsinstall();
        ASSERT_EQ(screenstartup(ZEPH_SHIPPED_HELP_FILE), rcOk);
        Settings() = ProgramSettings{};
        bus.addAdapter();
        TargetTableScan(&handle, table);
        optionstoreinit(store);
    }
    void TearDown() override
    {
        screenshutdown();
        helphooksinstall(nullptr);
        Settings() = ProgramSettings{};
    }
    void mainscreen(std::string_view keys)
    {
        console.shown.clear();
        keysscript(console, keys);
        EXPECT_EQ(MainScreenRun(&handle, table, store), mainScreenLeft);
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    // Every line the box showed while it was open, without the leading blank.
    std::set<std::string> boxlines() const
    {
        std::set<std::string> lines;
        for (const Opening& opening : openings(console.shown)) {
            for (const ConsoleScreen* screen : opening.open) {
                for (const std::string& row : rowsof(*screen, 4, 22)) {
                    lines.insert(row.empty() ? row : row.substr(1));
                }
            }
        }
        return lines;
    }
};

// The shipped help file names the items of the main screen, of each drive utility form and of Log Dump.
TEST_F(ShippedHelp, MainScreenAndEachFormShowTheirHints)
{
    struct Visit {
        const char* keys;
        std::vector<std::string> hints;
    };
    const Visit visits[] = {
        {"<Tab><Tab><F3>",
         {"Type the number of a function from the menu and press Enter.",
          "Arrows move through the menu; Enter runs the function under the cursor."}},
        {"2<Enter><Tab><Tab><F3><F3>",
         {"YES spins the drive up, NO spins it down; Space changes it.",
          "YES answers at once, NO waits until the drive has finished; Space changes it."}},
        {"3<Enter><Tab><Tab><Tab><F3><F3>",
         {"Vital product data page to ask for (0 to 255); sent only with EVPD YES.",
          "Bytes of Inquiry data to ask for and show, 0 to 255.",
          "YES asks for the page named below, NO for the standard data; Space changes it."}},
        {"4<Enter><F3><F3>", {"SCSI ID of the drive, 0 to 15; Enter on a bad ID shows the list of IDs."}},
        {"7<Enter><ShiftTab><F3><F3>",
         {"YES dumps the logs of the drive at SCSI ID 0 when F2 is pressed.",
          "Folder of the report and comma-separated files; . is the current folder."}},
        {"6<Enter><Tab><Enter><Tab><F3><F3><F3>",
         {"Type a page code (0-9, A, C, N, P, Z, / for the header) and press Enter.",
          "Arrows move through the pages; Enter opens the page under the cursor.",
          "Which values F2 reads: current, default or saved; arrows choose."}},
        {"5<Enter><Tab><Tab><F3><F3>",
         {"With PMI ON: the last block before a delay is reported from this LBA on.",
          "ON asks for the last block before a delay, OFF for the last block of the drive."}},
        {"8<Enter><Tab><Tab><F3><F3>",
         {"SCSI ID of the drive copied from, 0 to 15; Enter on a bad ID lists the IDs.",
          "SCSI ID of the drive copied onto; every block of it is overwritten.",
          "File the copy's log is written to (an old one is emptied); Enter lists files."}},
        {"9<Enter><F3><F3>", {"YES formats this drive when F2 is pressed; NO leaves it. Space changes it."}},
        {"11<Enter><Tab><F3><F3>",
         {"YES runs the drive's own self-test; NO translates an address. Space changes."}},
        {"12<Enter><Tab><Tab><F3><F3>",
         {"LBA gives the block itself; PHYSICAL a place the drive translates first.",
          "Logical block to reassign to a spare; its data may be lost."}},
        {"13<Enter><Tab><Tab><Tab><Tab><Tab><F3><F3>",
         {"YES asks for the defects grown since manufacture; Space changes it.",
          "YES asks for the defects found at manufacture; Space changes it.",
          "How each defect is given: its sector, or its bytes from the index.",
          "Defects to read; 0 reads the header alone. F4 fills in the drive's count.",
          "File the defect table is written to; an old one is replaced."}},
        {"14<Enter><Tab><Tab><Tab><Tab><Tab><F3><F3>",
         {"Read Buffer mode; Left/Right choose it. 0000 sends no offset or buffer ID.",
          "Offset in the buffer, 0 to 0xFFFFFF; sent with modes 0001, 0010 and 1010.",
          "Bytes to read, 0 to 0xFFFFFF.", "Buffer ID, 0 to 255; sent with modes 0001, 0011 and 1011.",
          "File the data are written to as a ZEPHALIN dump once they are read."}},
        {"15<Enter><Tab><Tab><Tab><Tab><F3><F3>",
         {"First logical block to read, 0 to 4294967295.", "Blocks to read; at most 65000 bytes in all.",
          "BINARY writes the raw bytes, ZEPHALIN a hexadecimal dump; Space changes it.",
          "File the blocks are written to once they are read."}},
        {"17<Enter><Tab> <Tab><Tab><F3><F3>",
         {"The marker: the date and time now, or the text below; Space changes it.",
          "Up to 16 characters written into the drive's error log."}},
    };
    for (const Visit& visit : visits) {
        mainscreen(visit.keys);
        std::vector<std::string> rows = hintrows(console);
        for (const std::string& hint : visit.hints) {
            EXPECT_TRUE(contains(rows, hint)) << hint;
        }
    }
}

TEST_F(ShippedHelp, F1OnTheMainScreenAUnitFormAndTheExerciser)
{
    mainscreen("<F1><Esc>3<Enter><Tab><F1><F3><F3>10<Enter><Tab><F1><PgDn><End><Up><Home><F3><F3><F3>");
    std::vector<Opening> seen = openings(console.shown);
    ASSERT_EQ(seen.size(), 3u);
    for (const Opening& opening : seen) {
        expectrestored(opening);
    }

    EXPECT_EQ(screenpicture(*seen[0].open.front()), kMainScreenBox);
    // The option field had the focus and its cursor.
    EXPECT_TRUE(seen[0].before->cursorVisible);
    EXPECT_EQ(screenrow(*seen[0].after, 25).substr(0, 25), "Type the number of a func");

    EXPECT_EQ(rowsof(*seen[1].open.front(), 2, 17),
              (std::vector<std::string>{"                                   Inquiry",
                                        "                                     Help",
                                        " Function keys",
                                        " F2  Execute",
                                        " F3  Exit",
                                        "",
                                        " Field hints",
                                        " Target ID",
                                        " SCSI ID of the drive, 0 to 15; Enter on a bad ID shows the list of IDs.",
                                        " Page",
                                        " Vital product data page to ask for (0 to 255); sent only with EVPD YES.",
                                        " Length",
                                        " Bytes of Inquiry data to ask for and show, 0 to 255.",
                                        " EVPD",
                                        " YES asks for the page named below, NO for the standard data; Space changes it.",
                                        ""}));
    EXPECT_EQ(trimmed(screenrow(*seen[1].open.front(), 23)), std::string(29, ' ') + "Lines 1 to 13 of 13");
    // F1 from the page field: the field is focused again, its hint on row 25.
    EXPECT_EQ(trimmed(screenrow(*seen[1].after, 25)),
              "Vital product data page to ask for (0 to 255); sent only with EVPD YES.");

    const std::vector<const ConsoleScreen*>& cso = seen[2].open;
    std::vector<std::string> positions;
    for (const ConsoleScreen* screen : cso) {
        std::string position = trimmed(screenrow(*screen, 23));
        if (positions.empty() || positions.back() != position) {
            positions.push_back(position);
        }
    }
    EXPECT_EQ(positions, (std::vector<std::string>{std::string(29, ' ') + "Lines 1 to 19 of 199",
                                                   std::string(28, ' ') + "Lines 20 to 38 of 199",
                                                   std::string(27, ' ') + "Lines 181 to 199 of 199",
                                                   std::string(27, ' ') + "Lines 180 to 198 of 199",
                                                   std::string(29, ' ') + "Lines 1 to 19 of 199"}));
    EXPECT_EQ(rowsof(*cso.front(), 4, 16),
              (std::vector<std::string>{" Function keys", " F2  Run CSO", " F3  Exit", " F4  Read Cap.",
                                        " F5  Toggle Parms/Targets", "", " Field hints", " Target 0: Test?",
                                        " YES exercises the drive at SCSI ID 0; F4 on its row reads its capacity.",
                                        " Target 0: Write Protect?",
                                        " YES only reads the drive at SCSI ID 0; NO also writes and tests what it wrote.",
                                        " Target 0: Min LBA",
                                        " Lowest LBA exercised on SCSI ID 0 (decimal, or hexadecimal after 0x)."}));
    const ConsoleScreen* end = nullptr;
    for (const ConsoleScreen* screen : cso) {
        if (trimmed(screenrow(*screen, 23)).ends_with("Lines 181 to 199 of 199")) {
            end = screen;
        }
    }
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(rowsof(*end, 17, 22),
              (std::vector<std::string>{" Target 15: Max LBA",
                                        " Highest LBA exercised on SCSI ID 15; F4 fills in the drive's last LBA.",
                                        " Target 15: Log?",
                                        " YES keeps a log of the errors on SCSI ID 15 in the file named beside it.",
                                        " Target 15: Log Filename",
                                        " Log file of SCSI ID 15; it is replaced when the run starts."}));
}

// Every hint of the shipped help file is listed by F1 on its screen (the
// exerciser's in its two views, Code Update's with every row usable, Log
// Dump's with a drive that keeps head histories on every row, the address
// forms with each kind of address, Mark Error Log with its text).
TEST_F(ShippedHelp, EveryShippedHintIsListedOnItsScreen)
{
    for (TargetEntry& entry : table) {
        entry.updateFlag = 1;
    }
    std::string walk = "<F1>";
    for (int page = 0; page < 12; ++page) {
        walk += "<PgDn>";
    }
    walk += "<Esc>";
    struct Visit {
        const char* topic;
        std::string keys;
    };
    const Visit visits[] = {
        {"IntMain", walk + "<F3>"},
        {"Update", "1<Enter>" + walk + "<F3><F3>"},
        {"StrtStop", "2<Enter>" + walk + "<F3><F3>"},
        {"Inquiry", "3<Enter>" + walk + "<F3><F3>"},
        {"Target ID", "3<Enter>99<Enter>" + walk + "<Enter><F3><F3>"},
        {"Test Unit Ready", "4<Enter>" + walk + "<F3><F3>"},
        {"Read Capacity", "5<Enter>" + walk + "<F3><F3>"},
        {"CSO", "10<Enter>" + walk + "<F5>" + walk + "<F3><F3>"},
        {"SendDiag", "11<Enter><Tab> <Tab>" + walk + "<Tab> <Tab>" + walk + "<F3><F3>"},
        {"Reassign", "12<Enter>" + walk + "<Tab> <Tab>" + walk + "<F3><F3>"},
        {"Read Defect Data", "13<Enter>" + walk + "<F3><F3>"},
        {"RdBuf", "14<Enter>" + walk + "<F3><F3>"},
        {"Read", "15<Enter>" + walk + "<F3><F3>"},
        {"MrkErrLg", "17<Enter><Tab> <Tab>" + walk + "<F3><F3>"},
    };
    auto expectlisted = [&](const char* topic) {
        std::set<std::string> lines = boxlines();
        int hints = 0;
        EXPECT_EQ(helptopicforeach(helpimage(), topic,
                                   [&](const HintRecord& record) {
                                       ++hints;
                                       EXPECT_TRUE(lines.contains(std::string(record.text))) << topic << ": "
                                                                                             << record.text;
                                   }),
                  rcOk);
        EXPECT_GT(hints, 0) << topic;
    };
    for (const Visit& visit : visits) {
        mainscreen(visit.keys);
        expectlisted(visit.topic);
    }
    for (TargetEntry& entry : table) {
        entry.driveClass = kLastReservedAreaClass;
        entry.layout.historyFlag = 1;
    }
    mainscreen("7<Enter>" + walk + "<F3><F3>");
    expectlisted("Log Dump");
    console.shown.clear();
    keysscript(console, walk + "<F3>");
    EXPECT_EQ(RequestSenseRun(&handle, store), kFormLeft);
    expectlisted("Request Sense");

    // The mode page editor: every form after F2, the Select Screen, the
    // generic page of all pages, the file name screens (a folder for a name).
    AttachOpenModeDrive(bus, handle);
    std::string mode = "6<Enter>" + walk;
    for (const char code : std::string("/0123478", 8) + "9ACNP") {
        mode += std::string(1, code) + "<Enter><F2>" + walk + "<F3>";
    }
    mode += "8<Enter><F2><F4>" + walk + "<F3><Enter>";
    mode += "Z<Enter>" + walk + "<Tab><CtrlBS>63<F2>" + walk + "<F8><F5>" + walk + "<CtrlBS>/<Enter><Enter><F6>" + walk +
            "<CtrlBS>/<Enter><Enter><F3><F3>";
    mainscreen(mode + "<F3>");
    for (const char* topic : {"Main Mode Screen", "Second Mode Screen", "Select Screen", "Generic Page",
                              "Mode Header & Block Desc.", "Mode Page 0h", "Mode Page 1h", "Mode Page 2h",
                              "Mode Page 3h", "Mode Page 4h", "Mode Page 7h", "Mode Page 8h", "Mode Page 9h",
                              "Mode Page Ah", "Mode Page Ch", "Mode Page 19h", "Mode Page 1Ch"}) {
        expectlisted(topic);
    }
    // Another page's code byte has the hint of the first page's.
    bool secondPageHinted = false;
    for (const ConsoleScreen& shown : console.shown) {
        secondPageHinted |= trimmed(screenrow(shown, 12)) == "               Page  02" &&
                            trimmed(screenrow(shown, 25)) ==
                                "Page code byte: it stays as read. F7/F8 other pages, F4 select.";
    }
    EXPECT_TRUE(secondPageHinted);
}

} // namespace
