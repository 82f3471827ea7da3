#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "emulator/fault_script.h"
#include "forms/option_store.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "tests/support/screen_reading.h"
#include "tests/update/update_fixture.h"
#include "update/code_download.h"
#include "update/microcode_update_form.h"

namespace {

// Keeps a terminal's interval and every screen it was shown; notes which
// of them stood while a key was awaited.
struct KeyReadConsole : HeadlessConsole {
    std::vector<ConsoleScreen> shown;
    std::vector<size_t> keyReads;   // into shown
    KeyReadConsole() { throttle(33); }
    void show(const ConsoleScreen& screen, bool force) override
    {
        shown.push_back(screen);
        HeadlessConsole::show(screen, force);
    }
    int readKey() override
    {
        keyReads.push_back(shown.size() - 1);
        return HeadlessConsole::readKey();
    }
};

bool waitsforkey(const ConsoleScreen& screen) { return screenrow(screen, 24).substr(27, 24) == "Press a key to continue."; }

struct MicrocodeUpdateFormTest : UpdateFixture {
    TargetTable table{};
    FamilyDrive* garnet = nullptr;
    OptionStore store;

    MicrocodeUpdateFormTest()
    {
        optionstoreinit(store);
        for (int t = 0; t < kTargetCount; ++t) {
            table[t].targetId = static_cast<uint8_t>(t);
        }
        table[2] = attach(emulatedGarnetScsi, 12, interfaceParallelScsi, 2);
        garnet = drive;
        table[3] = attach(emulatedQuartzSsa, 10, interfaceSsa, 3);
    }

    int16_t remembered(const std::string& key)
    {
        int16_t value = -1;
        optionget(store, key, sizeof value, &value);
        return value;
    }
    std::string rememberedtext(const std::string& key)
    {
        char text[200] = {};
        int32_t size = optionget(store, key, sizeof text, text);
        return size < 0 ? "<none>" : std::string(text, static_cast<size_t>(size));
    }
};

TEST_F(MicrocodeUpdateFormTest, RowsOfferUpdatesOnlyForRecognisedDrives)
{
    console.extended(scanF3);
    EXPECT_EQ(CodeUpdateForm(table, &handle, store), rcLeft);

    EXPECT_EQ(ConsoleRowText(1).substr(25, 31), "Orvane Storage Systems Division");
    EXPECT_EQ(ConsoleRowText(2).substr(30, 16), "Microcode Update");
    EXPECT_EQ(ConsoleRowText(4).substr(1, 22), "Tgt Update?  Filename ");
    // Target 0: refused, in the warning colours.
    EXPECT_EQ(ConsoleRowText(5).substr(2, 50), "0   NO      Cannot perform update on this target. ");
    EXPECT_EQ(ConsoleCellAt(5, 15), (ConsoleCell{'C', 4, 0}));
    // Targets 2 and 3: a choice (YES by default) and the default file.
    EXPECT_EQ(ConsoleRowText(7).substr(2, 22), "2   YES     IMLST.BIN ");
    EXPECT_EQ(ConsoleRowText(8).substr(2, 22), "3   YES     IMLST.BIN ");
    EXPECT_EQ(ConsoleRowText(20).substr(1, 4), " 15 ");
    EXPECT_EQ(ConsoleRowText(24).substr(11, 35), "F2 Update   F3 Exit     F4 Inquiry ");

    // Only recognised drives are remembered; the file name is kept with its terminator.
    EXPECT_EQ(remembered("UPDTMicroYN2"), 1);
    EXPECT_EQ(rememberedtext("UPDTMicroFile2"), std::string("IMLST.BIN\0", 10));
    EXPECT_EQ(remembered("UPDTMicroYN0"), -1);
}

TEST_F(MicrocodeUpdateFormTest, RememberedChoicesAndFilesComeBack)
{
    int16_t no = 0;
    optionput(store, "UPDTMicroYN2", sizeof no, &no);
    std::string name(160, 'A');
    optionput(store, "UPDTMicroFile2", static_cast<uint16_t>(name.size() + 1), name.c_str());
    console.extended(scanF3);
    CodeUpdateForm(table, &handle, store);

    EXPECT_EQ(ConsoleRowText(7).substr(6, 4), "NO  ");
    EXPECT_EQ(ConsoleRowText(7).substr(14, 40), std::string(40, 'A'));
    EXPECT_EQ(rememberedtext("UPDTMicroFile2"), name + '\0');
}

TEST_F(MicrocodeUpdateFormTest, F2LoadsEveryChosenDriveAndAnswersSuccess)
{
    std::string file = codefile("IMLST.BIN", kCodeChunkLength);
    int16_t no = 0;
    optionput(store, "UPDTMicroYN3", sizeof no, &no);
    optionput(store, "UPDTMicroFile2", static_cast<uint16_t>(file.size() + 1), file.c_str());
    console.extended(scanF2);

    EXPECT_EQ(CodeUpdateForm(table, &handle, store), rcOk);
    EXPECT_EQ(garnet->microcodeBytes(), kCodeChunkLength);
    EXPECT_EQ(drive->microcodeBytes(), 0u);   // target 3 was not chosen
    EXPECT_EQ(ConsoleRowText(21).substr(30, 20), "Updating Target 3   ");
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(MicrocodeUpdateFormTest, F2WithNothingChosenSaysSoAndIsNoSuccess)
{
    int16_t no = 0;
    optionput(store, "UPDTMicroYN2", sizeof no, &no);
    optionput(store, "UPDTMicroYN3", sizeof no, &no);
    console.extended(scanF2).key(keyEnter);

    EXPECT_EQ(CodeUpdateForm(table, &handle, store), rcLeft);
    EXPECT_NE(ConsoleRowText(17).find("No target is chosen for update."), std::string::npos);
}

TEST_F(MicrocodeUpdateFormTest, TabStepsOverTheFileOfARowThatIsNotChosenAndF4ShowsTheFocusedTarget)
{
    int16_t no = 0;
    optionput(store, "UPDTMicroYN2", sizeof no, &no);
    // Box of target 0 -> box 1 -> box 2 (NO) -> box 3 (YES) -> file of target 3.
    console.key(keyTab).key(keyTab).key(keyTab).key(keyTab).extended(scanF4).key(keyEnter).extended(scanF3);
    CodeUpdateForm(table, &handle, store);

    const auto& shown = console.shown;
    ASSERT_FALSE(shown.empty());
    // The Inquiry dump of target 3 (the SSA drive) was on screen when the key was read.
    std::string productRow;
    for (const ConsoleScreen& screen : shown) {
        std::string row;
        for (int c = 59; c < 75; ++c) {
            row += static_cast<char>(screen.cells[7][c - 1].character);
        }
        if (row.find_first_not_of(' ') != std::string::npos) {
            productRow = row;
        }
    }
    std::string product = FamilyProfileOf(emulatedQuartzSsa).product;
    product.resize(16, ' ');
    EXPECT_EQ(productRow, product);
}

TEST_F(MicrocodeUpdateFormTest, EachFailedTargetsBoxWaitsOnTheFormAndTheLoopWaitFits)
{
    KeyReadConsole keys;
    HeadlessConsoleScope keysScope(keys);
    EmulatedDevice* ssa = device;
    table[4] = attach(emulatedGarnetFcal, 11, interfaceFcal, 4);
    FaultRule refuse;   // target 3: the first chunk
    refuse.opcode = 0x3B;
    refuse.sense = {0x05, 0x24, 0x00, 0x0134};
    ssa->faults().add(refuse);
    FaultRule late;     // target 4: the second Test Unit Ready after the chunk
    late.opcode = 0x00;
    late.nth = 7;
    late.sense = {0x04, 0x44, 0x00, 0x0118};
    device->faults().add(late);
    std::string file = codefile("IMLST.BIN", kCodeChunkLength);
    int16_t no = 0;
    optionput(store, "UPDTMicroYN2", sizeof no, &no);
    optionput(store, "UPDTMicroFile3", static_cast<uint16_t>(file.size() + 1), file.c_str());
    optionput(store, "UPDTMicroFile4", static_cast<uint16_t>(file.size() + 1), file.c_str());
    keys.extended(scanF2).key(keyEnter).key(keyEnter).extended(scanF3);

    EXPECT_EQ(CodeUpdateForm(table, &handle, store), rcLeft);
    std::vector<size_t> boxes;
    std::copy_if(keys.keyReads.begin(), keys.keyReads.end(), std::back_inserter(boxes),
                 [&](size_t i) { return waitsforkey(keys.shown[i]); });
    ASSERT_EQ(boxes.size(), 2u);
    const ConsoleScreen& first = keys.shown[boxes[0]];
    const ConsoleScreen& second = keys.shown[boxes[1]];
    EXPECT_NE(screenrow(first, 17).find("Check condition received on WriteBuffer."), std::string::npos);
    EXPECT_EQ(screenrow(first, 8).substr(2, 12), "3   YES     ");
    EXPECT_NE(screenrow(second, 17).find("Check condition received on TUR After Microcode Download."),
              std::string::npos);

    // Between the boxes target 4's progress stands on the form drawn again, the
    // wait text whole below the progress line.
    const std::string form11 = "  11  NO      Cannot perform update on this target.";
    const std::string waitText = "Waiting 30 seconds for loop reinitialization";
    ASSERT_GT(boxes[1], boxes[0] + 1);
    bool waitShown = false;
    for (size_t i = boxes[0] + 1; i < boxes[1]; ++i) {
        const ConsoleScreen& screen = keys.shown[i];
        EXPECT_EQ(screenrow(screen, 16).substr(0, form11.size()), form11) << "show " << i;
        EXPECT_EQ(screenrow(screen, 17).find("WriteBuffer"), std::string::npos) << "show " << i;
        EXPECT_EQ(screenrow(screen, 21).substr(30, 17), "Updating Target 4") << "show " << i;
        waitShown = waitShown || screenrow(screen, 24).substr(28, waitText.size()) == waitText;
    }
    EXPECT_TRUE(waitShown);
    // Nothing of it is left beside the second box.
    EXPECT_EQ(screenrow(second, 23).substr(74), std::string(6, ' '));
    EXPECT_EQ(screenrow(second, 24).substr(74), std::string(6, ' '));
}

TEST_F(MicrocodeUpdateFormTest, F4BlanksTheTableBeforeItsInquiryDump)
{
    KeyReadConsole keys;
    HeadlessConsoleScope keysScope(keys);
    keys.key(keyTab).key(keyTab).extended(scanF4).key(keyEnter).extended(scanF3);   // box of target 2
    CodeUpdateForm(table, &handle, store);

    auto dump = std::find_if(keys.keyReads.begin(), keys.keyReads.end(),
                             [&](size_t i) { return waitsforkey(keys.shown[i]); });
    ASSERT_NE(dump, keys.keyReads.end());
    const ConsoleScreen& screen = keys.shown[*dump];
    for (int row = 4; row <= 6; ++row) {
        EXPECT_EQ(screenrow(screen, row), std::string(80, ' ')) << "row " << row;
    }
    for (int row = 7; row <= 22; ++row) {
        EXPECT_EQ(screenrow(screen, row).substr(0, 4), "    ") << "row " << row;
        EXPECT_EQ(screenrow(screen, row).substr(74), std::string(6, ' ')) << "row " << row;
    }
    EXPECT_EQ(screenrow(screen, 7).substr(4, 12), "00 00 02 02 ");   // a disk, SCSI-2
    EXPECT_EQ(screen.cells[6][4], (ConsoleCell{'0', 7, 1}));
    // The form is back for the next key.
    EXPECT_EQ(screenrow(keys.shown[keys.keyReads.back()], 7).substr(2, 12), "2   YES     ");
}

} // namespace
