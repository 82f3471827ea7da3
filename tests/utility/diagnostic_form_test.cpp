#include <string>
#include <vector>

#include "tests/utility/drive_utility_fixture.h"
#include "utility/utility_forms.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kSendPage = {0x1D, 0x10, 0, 0, 0x0E, 0};
const Bytes kReceivePage = {0x1C, 0, 0, 0, 0x0E, 0};
const Bytes kSelfTest = {0x1D, 0x14, 0, 0, 0, 0};

struct DiagnosticFormTest : DriveUtilityTest {
    void put(const char* key, uint32_t value, uint16_t size = 4) { optionput(store, key, size, &value); }
    // Self Test NO, Translate from PHYSICAL, the place in the store.
    void rememberPlace(uint32_t cylinder, uint16_t head, uint32_t sector)
    {
        put("SendDiagSelfTest", 0, 2);
        put("SendDiagTranslate", 1, 2);
        put("SendDiagCylindar", cylinder);
        put("SendDiagHead", head, 2);
        put("SendDiagSect", sector);
    }
    Bytes pageSent() const
    {
        for (const RecordedRequest& request : drive->recorder().requests()) {
            if (request.cdb[0] == 0x1D) {
                return request.dataOut;
            }
        }
        return {};
    }
    // True when a screen shown while a key was awaited had the cell in these colours.
    bool colouredAt(int row, int column, int foreground, int background) const
    {
        for (const ConsoleScreen& screen : console.shown) {
            const ConsoleCell& cell = screen.cells[row - 1][column - 1];
            if (cell.character != ' ' && cell.foreground == foreground && cell.background == background) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(DiagnosticFormTest, SelfTestSendsNoPageAndReceivesNothing)
{
    keysscript(console, "<CtrlBS>2<F2>");
    EXPECT_EQ(DiagnosticScreen(&handle, store), rcOk);
    EXPECT_EQ(cdbs(), std::vector<Bytes>{kSelfTest});
    EXPECT_FALSE(wasShown(24, "Press a key to continue."));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(DiagnosticFormTest, ABlockIsTranslatedToItsPlace)
{
    // Tab after Self Test NO steps back onto Self Test: two more reach the LBA field.
    keysscript(console, "<CtrlBS>2<Tab> <Tab><Tab><Tab><CtrlBS>1000<F2>x");
    EXPECT_EQ(DiagnosticScreen(&handle, store), rcOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{kSendPage, kReceivePage}));
    EXPECT_EQ(pageSent(), (Bytes{0x40, 0, 0, 0x0A, 0, 5, 0, 0, 0x03, 0xE8, 0, 0, 0, 0}));
    EXPECT_TRUE(wasShown(13, "              Cylinder  0x0        Head  7    Sector 0x68      "));
    EXPECT_TRUE(colouredAt(13, 15, 7, 1));
    EXPECT_TRUE(wasShown(24, "                           Press a key to continue."));
    EXPECT_EQ(stored("SendDiagLBA"), 1000u);
    EXPECT_EQ(stored("SendDiagSelfTest"), 0u);
}

TEST_F(DiagnosticFormTest, APlaceIsTranslatedToItsBlock)
{
    keysscript(console, "<CtrlBS>2<Tab> <Tab><Tab> <Tab><CtrlBS>1<Tab><CtrlBS>2<Tab><CtrlBS>3<F2>x");
    EXPECT_EQ(DiagnosticScreen(&handle, store), rcOk);
    EXPECT_EQ(pageSent(), (Bytes{0x40, 0, 0, 0x0A, 5, 0, 0, 0, 1, 2, 0, 0, 0, 3}));
    EXPECT_TRUE(wasShown(17, "                     LBA:  1283          0x503     "));
    EXPECT_TRUE(wasShown(11, "      Cylinder 1          Head 2      Sector 3"));
    EXPECT_EQ(stored("SendDiagCylindar"), 1u);
    EXPECT_EQ(stored("SendDiagHead"), 2u);
    EXPECT_EQ(stored("SendDiagSect"), 3u);
}

TEST_F(DiagnosticFormTest, AnAddressTheDriveCannotTranslateIsSaidOnTheForm)
{
    DiskConfig config;
    config.spareSectorsPerTrack = 4;
    config.spareTracks = 8;
    useDisk(config);   // 2048 cylinders of 8 tracks: the spare tracks are cylinder 2048
    struct Case {
        uint32_t cylinder;
        uint16_t head;
        uint32_t sector;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {5, 1, 129, 10, "The selected address is a spare sector."},
        {2048, 7, 0, 10, "The selected address is in a spare track."},
        {2049, 0, 0, 6, "The selected address is in a reserved or defected area of the drive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        console.shown.clear();
        rememberPlace(c.cylinder, c.head, c.sector);
        keysscript(console, "<CtrlBS>2<F2>x");
        EXPECT_EQ(DiagnosticScreen(&handle, store), rcOk);
        EXPECT_TRUE(wasShown(14, std::string(c.column - 1, ' ') + c.text));
        EXPECT_TRUE(colouredAt(14, c.column, 7, 1));
        EXPECT_FALSE(wasShown(17, "LBA:"));
    }
}

TEST_F(DiagnosticFormTest, ValuesThePageCannotCarryAreRefusedWithTheFocusOnTheirField)
{
    struct Case {
        uint32_t cylinder;
        uint16_t head;
        const char* box;
        Bytes page;   // after the value typed into the field the focus went to
    };
    const Case cases[] = {
        {16777216, 0, "Cylinder must be 0 to 16777215.", {0x40, 0, 0, 0x0A, 5, 0, 0, 0, 7, 0, 0, 0, 0, 0}},
        {0, 256, "Head must be 0 to 255.", {0x40, 0, 0, 0x0A, 5, 0, 0, 0, 0, 7, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        drive->recorder().clear();
        rememberPlace(c.cylinder, c.head, 0);
        keysscript(console, "<CtrlBS>2<F2> <CtrlBS>7<F2>x");
        EXPECT_EQ(DiagnosticScreen(&handle, store), rcOk);
        EXPECT_TRUE(boxShown(c.box));
        EXPECT_EQ(cdbs(), (std::vector<Bytes>{kSendPage, kReceivePage}));
        EXPECT_EQ(pageSent(), c.page);
    }
}

TEST_F(DiagnosticFormTest, F2InTheBoxJustChangedBringsTheFormUpToDateFirst)
{
    // The first F2 shows the Translate row the box's NO asks for; the second runs.
    keysscript(console, "<CtrlBS>2<Tab> <F2><F2>x");
    EXPECT_EQ(DiagnosticScreen(&handle, store), rcOk);
    EXPECT_TRUE(wasShown(9, "                     Translate from    LBA"));
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{kSendPage, kReceivePage}));
    EXPECT_EQ(pageSent(), (Bytes{0x40, 0, 0, 0x0A, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DiagnosticFormTest, AfterSelfTestChangesTabStaysOnIt)
{
    // NO, Tab (back on Self Test), YES again, Tab: the self-test runs.
    keysscript(console, "<CtrlBS>2<Tab> <Tab> <Tab><F2>");
    EXPECT_EQ(DiagnosticScreen(&handle, store), rcOk);
    EXPECT_EQ(cdbs(), std::vector<Bytes>{kSelfTest});
    EXPECT_EQ(cells(9, 1, 80), std::string(80, ' '));
}

TEST_F(DiagnosticFormTest, FailuresAreReportedByCommand)
{
    struct Case {
        const char* name;
        uint8_t opcode;
        const char* box;
        uint16_t result;
    };
    const Case cases[] = {
        {"send", 0x1D, "Check condition received on Send Diagnostic.", rcCommandError},
        {"receive", 0x1C, "Check condition received on Receive Diagnostic.", rcCommandError},
    };
    for (const Case& c : cases) {
        drive->faults().clear();
        checkcondition(c.opcode, 1, sense::kInvalidFieldInCdb);
        rememberPlace(1, 2, 3);
        keysscript(console, "<CtrlBS>2<F2> ");
        EXPECT_EQ(DiagnosticScreen(&handle, store), c.result) << c.name;
        EXPECT_TRUE(boxShown(c.box)) << c.name;
    }
    keysscript(console, "<CtrlBS>4<F2> ");
    EXPECT_EQ(DiagnosticScreen(&handle, store), rcFailed);
    EXPECT_TRUE(boxShown("SCSI Bus or Controller Error on Send Diag"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
