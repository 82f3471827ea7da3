#include <filesystem>
#include <string>

#include "platform/dos_format.h"
#include "tests/modepages/mode_screen_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/current_directory_scope.h"

namespace {

// The generic page screen, in a scratch directory for MODEFILE.DAT.
struct GenericScreen : ModeScreenTest {
    ScratchDirectory scratch;
    CurrentDirectoryScope here{scratch.path()};

    // The Generic entry on the page code, sensed; then the keys.
    uint16_t generic(int code, std::string_view keys)
    {
        return edit(nullptr, "<Tab><CtrlBS>" + std::to_string(code) + "<F2>" + std::string(keys));
    }

    // The codes of the pages in the drive's answer, in order.
    std::vector<uint8_t> codes(const Bytes& data)
    {
        std::vector<uint8_t> found;
        for (size_t at = 4 + size_t{data[3]}; at + 1 < data.size(); at += 2 + size_t{data[at + 1]})
            found.push_back(data[at] & 0x3F);
        return found;
    }

    // The file F6 writes: header and descriptor on a line, then a line a page, PS bits cleared.
    static std::string fileOf(Bytes data)
    {
        std::string text;
        for (size_t at = 0, next = 12; at < data.size(); ++at) {
            if (at == next) {
                text += "\r\n";
                data[at] &= 0x7F;
                next += 2 + size_t{data[at + 1]};
            }
            text += DosFormat("%02X ", data[at]);
        }
        return text + "\r\n";
    }

    // True when a message box showed the text in 15 on 4.
    bool fileError(const std::string& text) const
    {
        for (const ConsoleScreen& screen : console.shown) {
            size_t at = screenrow(screen, 17).find(text);
            if (at != std::string::npos && screen.cells[16][at].foreground == 15 && screen.cells[16][at].background == 4)
                return true;
        }
        return false;
    }
};

TEST_F(GenericScreen, AllPagesWalkForwardAndBackWithWrapAndShowTheirBytes)
{
    standard();
    const std::vector<uint8_t> pages = codes(answer(0, 0x3F));
    ASSERT_GE(pages.size(), 3u);
    std::string keys;
    for (size_t n = 0; n <= pages.size(); ++n)
        keys += "<F8>";
    EXPECT_EQ(generic(63, keys + "<F7><F7><F3>"), rcLeft);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x1A, 0x00, 0x3F, 0x00, 0xFF, 0x00}, {0x1A, 0x00, 0x7F, 0x00, 0xFF, 0x00}}));
    // The pages in turn, after the last the first again, and back before the first to the last.
    std::vector<std::string> walked;
    for (const ConsoleScreen& screen : console.shown) {
        std::string row = screenrow(screen, 12).substr(15, 9);
        if (row.starts_with("Page") && (walked.empty() || walked.back() != row))
            walked.push_back(row);
    }
    std::vector<std::string> expected;
    for (size_t n = 0; n <= pages.size(); ++n)
        expected.push_back(DosFormat("Page  %02X ", pages[(n + 1) % pages.size()]));
    expected.insert(expected.begin(), DosFormat("Page  %02X ", pages[0]));
    expected.push_back(DosFormat("Page  %02X ", pages[0]));
    expected.push_back(DosFormat("Page  %02X ", pages.back()));
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(shownCells(14, 16, 8), DosFormat("0x%02X  0x", pages.back()));
    EXPECT_EQ(shownCells(24, 32, 46), "F4Select    F5Load  F6Save      F7UP  F8Down  ");
    EXPECT_EQ(shownCell(24, 64).background, 1);
}

TEST_F(GenericScreen, OnePageOfNoMoreThan24BytesHasNoWalkLegendAndAnEditIsSelected)
{
    standard();
    Bytes list = asList(answer(0, 0x01));
    list[14] = 0x55;
    EXPECT_EQ(generic(1, "<Tab><Tab><CtrlBS>0x55<F4> <F2>"), rcOk);
    EXPECT_EQ(last().cdb, (Bytes{0x15, 0x11, 0x00, 0x00, static_cast<uint8_t>(list.size()), 0x00}));
    EXPECT_EQ(last().dataOut, list);
    EXPECT_EQ(shownCells(12, 16, 10), "          ");
    EXPECT_TRUE(wasShown(24, "F3 Exit  F4Select    F5Load  F6Save"));
    EXPECT_FALSE(wasShown(24, "F7"));
    EXPECT_EQ(shownCells(14, 16, 17), "0x01  0x0A  0x55 ");
}

TEST_F(GenericScreen, SaveWritesTheDataByteForByteAndLoadBringsItBack)
{
    standard();
    const Bytes sensed = answer(0, 0x01);
    // F6 to the remembered default name, an edit, F5 from it, F4.
    EXPECT_EQ(generic(1, "<F6><Enter><Tab><Tab><CtrlBS>0x55<F5><Enter><F4><F2>"), rcOk);
    EXPECT_EQ(scratch.read("MODEFILE.DAT"), fileOf(sensed));
    EXPECT_EQ(last().dataOut, asList(sensed));
    EXPECT_TRUE(wasShown(20, "Output File   MODEFILE.DAT"));
    EXPECT_TRUE(wasShown(20, "Input File    MODEFILE.DAT"));
    EXPECT_TRUE(wasShown(22, "Press Enter to continue."));
    EXPECT_EQ(shownCells(14, 28, 4), "0xC0");

    // Another name is remembered once the file was written.
    EXPECT_EQ(generic(1, "<F6><CtrlBS>PAGE1.DAT<Enter><F3>"), rcLeft);
    EXPECT_EQ(scratch.read("PAGE1.DAT"), fileOf(sensed));
    char name[32] = {};
    EXPECT_GT(optionget(store, "FileName", sizeof name, name), 0);
    EXPECT_STREQ(name, "PAGE1.DAT");
}

TEST_F(GenericScreen, AFileThatCannotBeUsedIsSaidAndChangesNothing)
{
    standard();
    const Bytes sensed = answer(0, 0x01);
    EXPECT_EQ(generic(8, "<F6><Enter><F3>"), rcLeft);   // another page's data
    scratch.write("TOKEN.DAT", "17 00 10 08 00 40 00 00 00 00 02 00 01 0A C0 08 0B 00 00 00 08 00 00 0G\r\n");
    std::filesystem::create_directory(scratch.file("FOLDER"));
    struct Bad {
        const char* name;
        const char* message;
    };
    const Bad bad[] = {
        {"MODEFILE.DAT", "File does not match the sensed pages"},
        {"TOKEN.DAT", "File holds a value that is not a hex byte"},
        {"MISSING.DAT", "Cout not open file"},
        {"FOLDER", "Cout not open file"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        console.shown.clear();
        drive->recorder().clear();
        EXPECT_EQ(generic(1, std::string("<F5><CtrlBS>") + b.name + "<Enter><Enter><F4><F2>"), rcOk);
        EXPECT_TRUE(fileError(b.message));
        EXPECT_EQ(last().dataOut, asList(sensed));
    }
    // A file that cannot be written is said too, and the editor stays.
    console.shown.clear();
    EXPECT_EQ(generic(1, "<F6><CtrlBS>FOLDER<Enter><Enter><F3>"), rcLeft);
    EXPECT_TRUE(fileError("Cout not open file"));
}

TEST_F(GenericScreen, ABytePastItsLimitOrAChangedPageCodeIsRefusedWithTheFocusOnIt)
{
    standard();
    Bytes list = asList(answer(0, 0x01));
    list[14] = 5;
    EXPECT_EQ(generic(1, "<Tab><Tab><CtrlBS>300<Tab><Enter><CtrlBS>5<Tab><Tab>"
                         "<ShiftTab><ShiftTab><ShiftTab><ShiftTab><CtrlBS>2<F8><Enter><CtrlBS>1<F4><F2>"),
              rcOk);
    EXPECT_TRUE(wasShown(17, "Field Value cannot exceed 255,id:4, value:0000012C"));
    EXPECT_TRUE(wasShown(17, "The page code cannot be changed"));
    EXPECT_EQ(last().dataOut, list);
}

TEST_F(GenericScreen, APageOfMoreThan40BytesScrollsItsRowsWithTheFocus)
{
    family(emulatedJasperFcal);
    std::string forty;
    for (int n = 0; n < 40; ++n)
        forty += "<Tab>";
    std::string back;
    for (int n = 0; n < 33; ++n)
        back += "<ShiftTab>";
    std::string on;
    for (int n = 0; n < 33; ++n)
        on += "<Tab>";
    // Byte 40 is entered on the last row shown once the rows moved on.
    EXPECT_EQ(generic(0, forty + "<CtrlBS>0x40" + back + "<F3>"), rcLeft);
    EXPECT_TRUE(wasShown(22, "               0x40  0x00"));
    EXPECT_TRUE(wasShown(12, "Page  00      Bytes 8-47 of 80"));
    EXPECT_EQ(shownCells(14, 16, 11), "0x00  0x4E ");
    EXPECT_EQ(shownCells(22, 16, 4), "0x00");
    EXPECT_EQ(shownCells(12, 30, 17), "Bytes 0-39 of 80 ");
    EXPECT_EQ(shownCells(23, 1, 80), std::string(80, ' '));

    // Back down to it: it kept its value; Up before the first byte goes to the last row.
    EXPECT_EQ(generic(0, forty + "<CtrlBS>0x40" + back + on + "<F3>"), rcLeft);
    EXPECT_EQ(shownCells(22, 16, 4), "0x40");
    EXPECT_EQ(shownCells(14, 16, 11), "0x00  0x00 ");
    EXPECT_EQ(generic(0, "<ShiftTab><CtrlBS>0x79<F3>"), rcLeft);
    EXPECT_EQ(shownCells(22, 58, 4), "0x79");
    EXPECT_EQ(shownCells(12, 30, 17), "Bytes 40-79 of 80");
    EXPECT_EQ(generic(0, "<ShiftTab><CtrlBS>0x79<Tab><F3>"), rcLeft);
    EXPECT_EQ(shownCells(14, 16, 11), "0x00  0x4E ");

    // The file name screen stands on rows of its own over the bytes.
    EXPECT_EQ(generic(0, "<F6><Enter><F3>"), rcLeft);
    std::string name = std::string(15, ' ') + "Output File   MODEFILE.DAT";
    EXPECT_TRUE(wasShown(20, name + std::string(80 - name.size(), ' ')));
    std::string press = std::string(15, ' ') + "Press Enter to continue.";
    EXPECT_TRUE(wasShown(22, press + std::string(80 - press.size(), ' ')));
}

TEST_F(GenericScreen, DataCutAt255BytesCanBeViewedButNotSelected)
{
    family(emulatedJasperFcal);
    EXPECT_EQ(answer(0, 0x3F)[0], 0xFF);
    EXPECT_EQ(generic(63, "<F4><Enter><F4><Enter><F3>"), rcLeft);
    EXPECT_TRUE(wasShown(17, "Mode data not complete: Select refused"));
    EXPECT_FALSE(selected());
    EXPECT_TRUE(wasShown(12, "Page  01"));
}

TEST_F(GenericScreen, APageCodeAbove3FhIsRefusedBeforeAnyCommand)
{
    standard();
    EXPECT_EQ(generic(64, "<Enter><F3>"), rcLeft);
    EXPECT_TRUE(wasShown(17, "Page code cannot exceed 0x3F"));
    EXPECT_TRUE(cdbs().empty());
}

} // namespace
