#include <algorithm>

#include "forms/help_hints.h"
#include "forms/help_hooks.h"
#include "shell/bus_scan.h"
#include "platform/aspi/bus_manager.h"
#include "scsi/program_settings.h"
#include "shell/main_loop.h"
#include "tests/forms/forms_fixture.h"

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

// The shipped help file names the items of the main screen and of each drive utility form.
TEST(ShippedHints, MainScreenAndEachFormShowTheirHints)
{
    RecordingConsole console;
    HeadlessConsoleScope scope(console);
    helphintsinstall();
    ASSERT_EQ(screenstartup(ZEPH_SHIPPED_HELP_FILE), rcOk);
    Settings() = ProgramSettings{};
    BusManager bus;
    bus.addAdapter();
    AdapterHandle handle{&bus, nullptr};
    TargetTable table;
    TargetTableScan(&handle, table);
    OptionStore store;
    optionstoreinit(store);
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
        console.shown.clear();
        keysscript(console, visit.keys);
        EXPECT_EQ(MainScreenRun(&handle, table, store), mainScreenLeft);
        std::vector<std::string> rows = hintrows(console);
        for (const std::string& hint : visit.hints) {
            EXPECT_TRUE(contains(rows, hint)) << hint;
        }
    }
    screenshutdown();
    helphooksinstall(nullptr);
    Settings() = ProgramSettings{};
}

} // namespace
