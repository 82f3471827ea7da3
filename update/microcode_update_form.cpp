#include "update/microcode_update_form.h"

#include <array>
#include <string>

#include "forms/display.h"
#include "forms/event.h"
#include "forms/help_hints.h"
#include "forms/hex_dump_view.h"
#include "forms/message_box.h"
#include "forms/pick_lists.h"
#include "forms/result_report.h"
#include "forms/screen.h"
#include "forms/screen_definition.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "update/code_download.h"
#include "update/microcode_load.h"

namespace {

constexpr char kFixedTexts[][32] = {
    "Orvane Storage Systems Division", "Microcode Update", "Tgt", "Update?", "Filename",
    "F2", " Update", "F3", " Exit", "F4", " Inquiry",
};
constexpr LabelPosition kFixedPositions[] = {
    {26, 1}, {31, 2}, {2, 4}, {6, 4}, {15, 4}, {12, 24}, {14, 24}, {24, 24}, {26, 24}, {36, 24}, {38, 24},
};
constexpr LabelColours kFixedColours[] = {
    {7, 1}, {7, 1}, {7, 0}, {7, 0}, {7, 0}, {7, 1}, {7, 0}, {7, 1}, {7, 0}, {7, 1}, {7, 0},
};
constexpr LabelTable kFixedLabels = labeltable(kFixedTexts, kFixedPositions, kFixedColours);

constexpr uint16_t kRowIdStep = 100;
constexpr uint16_t kFirstRow = 5;
constexpr uint16_t kNumberColumn = 3;
constexpr uint16_t kBoxColumn = 7;
constexpr uint16_t kFileColumn = 15;
constexpr uint16_t kFileWidth = 40;
constexpr uint16_t kFileMaxLength = 160;
constexpr char kRefusal[] = "Cannot perform update on this target.";
constexpr char kDefaultFile[] = "IMLST.BIN";
constexpr int kUpdatingRow = 21;
constexpr int kUpdatingColumn = 31;
constexpr int kUpdatingWidth = 20;

enum UpdateChoice : int16_t { choiceNo = 0, choiceYes = 1 };

constexpr ColourSet kPlainText = {7, 16, 16, 16, 0, 8, 8, 8};
constexpr ColourSet kWarningColour = {4, 4, 12, 4, 0, 7, 1, 7};
constexpr ColourSet kWarningMonochrome = {0, 15, 15, 1, 1, 0, 1, 0};
constexpr ColourSet kTakeDefaults = {16, 16, 16, 16, 8, 8, 8, 8};

// Inquiry dump of F4: 16 bytes a row from row 7, column 5; characters 54 columns on.
constexpr HexDumpLayout kInquiryDump = {5, 7, 16, 3, 54};
// Blanked first: the table with its heading, down to the dump's last row.
constexpr int kDumpAreaFirstRow = 4;
constexpr int kDumpAreaRows = 19;
constexpr int kDumpAreaWidth = 79;
constexpr uint8_t kInquiryLength = 255;
constexpr size_t kInquiryBuffer = 1000;
constexpr size_t kRevisionOffset = 32;
constexpr size_t kRevisionLength = 4;

uint16_t rowid(int target) { return static_cast<uint16_t>(kRowIdStep * (target + 1)); }
int rowtarget(uint16_t id) { return id / kRowIdStep - 1; }

std::string yeskey(int target) { return DosFormat("UPDTMicroYN%1d", target); }
std::string filekey(int target) { return DosFormat("UPDTMicroFile%1d", target); }

ResultCode addrow(Screen& screen, const TargetEntry& entry, int target, OptionStore& store)
{
    uint16_t id = rowid(target);
    uint16_t row = static_cast<uint16_t>(kFirstRow + target);
    std::string number = DosFormat("%d", target);
    bool updatable = entry.updateFlag == 1;
    const ColourSet& warning = screenmonochrome() ? kWarningMonochrome : kWarningColour;
    const ColourSet& boxColours = updatable ? kTakeDefaults : warning;

    ResultCode rc = textadd(screen, {id, kNumberColumn, row, static_cast<uint16_t>(number.size()), number.c_str()},
                            kPlainText);
    if (rc == rcOk) {
        rc = selectionboxadd(screen, {id, kBoxColumn, row, 1, 1, 3, 1, 2}, boxColours);
    }
    Item* box = rc == rcOk ? itemfind(screen, id, itemSelectionBox) : nullptr;
    if (box == nullptr) {
        return rcFailed;
    }
    if (!updatable) {
        if (selectionboxentryadd(*box, {choiceNo, "NO"}) != rcOk) {
            return rcFailed;
        }
        return textadd(screen, {static_cast<uint16_t>(id + 1), kFileColumn, row, sizeof kRefusal - 1, kRefusal},
                       warning);
    }
    if (selectionboxentryadd(*box, {choiceNo, "NO"}) != rcOk || selectionboxentryadd(*box, {choiceYes, "YES"}) != rcOk) {
        return rcFailed;
    }
    int16_t choice = choiceYes;
    optiongetdefault(store, yeskey(target), sizeof choice, sizeof choice, &choice);
    selectionboxselect(*box, choice == choiceNo ? 0 : 1);

    std::array<char, kFileMaxLength + 1> file{};
    std::copy(std::begin(kDefaultFile), std::end(kDefaultFile), file.begin());
    optiongetdefaulttext(store, filekey(target), file.data(), static_cast<uint16_t>(file.size()));
    rc = entryfieldadd(screen, {id, kFileColumn, row, kFileWidth, kFileMaxLength, fieldText}, kTakeDefaults);
    return rc == rcOk ? entryfieldsettext(screen, file.data(), id) : rc;
}

std::unique_ptr<Screen> buildform(const TargetTable& table, OptionStore& store)
{
    ColourSet defaults;
    colourdefault(defaults);
    std::unique_ptr<Screen> screen = screencreate(defaults);
    if (!screen) {
        return nullptr;
    }
    for (int target = 0; target < kTargetCount; ++target) {
        if (addrow(*screen, table[target], target, store) != rcOk) {
            screendestroy(screen);
            return nullptr;
        }
    }
    if (screenaddlabels(*screen, kFixedLabels) != rcOk) {
        screendestroy(screen);
        return nullptr;
    }
    helptopicattach(screen.get(), "Update");
    return screen;
}

void saveoptions(Screen& screen, const TargetTable& table, OptionStore& store)
{
    for (int target = 0; target < kTargetCount; ++target) {
        if (table[target].updateFlag != 1) {
            continue;
        }
        int16_t choice = static_cast<int16_t>(selectionboxvalue(screen, rowid(target)));
        optionput(store, yeskey(target), sizeof choice, &choice);
        const char* file = entryfieldtext(screen, rowid(target));
        std::string text = file != nullptr ? file : "";
        optionput(store, filekey(target), static_cast<uint16_t>(text.size() + 1), text.c_str());
    }
}

// The product revision of the standard Inquiry; empty when it cannot be read.
std::string revisionof(AdapterHandle* adapter, uint8_t target)
{
    std::array<uint8_t, kInquiryBuffer> data{};
    ScsiStatus status;
    if (ScsiInquiry(status, adapter, target, 0, 0, kInquiryLength, data) != rcOk) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(&data[kRevisionOffset]), kRevisionLength);
}

uint16_t updateonce(Screen& screen, AdapterHandle* adapter, const TargetEntry& entry, int target)
{
    const char* file = entryfieldtext(screen, rowid(target));
    std::string before = revisionof(adapter, entry.targetId);
    uint16_t rc = TargetMicrocodeLoad(adapter, entry, kCodeChunkLength, file != nullptr ? file : "");
    if (rc != rcOk) {
        return rc;
    }
    // Some drives run new code only after a power cycle: say so rather than let it pass unseen.
    std::string after = revisionof(adapter, entry.targetId);
    if (!before.empty() && before == after) {
        messagebox(7, 1, DosFormat("Target %d still reports revision %s.\n"
                                   "It may need a power cycle to run the new code.",
                                   target, after.c_str()));
    }
    return rcOk;
}

enum PassResult : uint8_t { passDone, passFailed, passNothingChosen };

PassResult updatepass(Screen& screen, const TargetTable& table, AdapterHandle* adapter)
{
    bool failed = false;
    bool chosen = false;
    bool loaded = false;
    for (int target = 0; target < kTargetCount; ++target) {
        if (table[target].updateFlag != 1) {
            continue;
        }
        // The boxes of the target before are answered: the form comes back before the next begins.
        if (loaded) {
            screendraw(screen, true);
            loaded = false;
        }
        lineclear(21);
        lineclear(22);
        lineclear(24);
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        ConsoleMoveTo(kUpdatingRow, kUpdatingColumn);
        textwrite(DosFormat("Updating Target %1d", target), kUpdatingWidth);
        if (selectionboxvalue(screen, rowid(target)) == choiceNo) {
            continue;
        }
        chosen = true;
        loaded = true;
        if (updateonce(screen, adapter, table[target], target) != rcOk) {
            failed = true;
        }
    }
    if (!chosen) {
        return passNothingChosen;
    }
    return failed ? passFailed : passDone;
}

void inquirydisplay(AdapterHandle* adapter, uint8_t target)
{
    ConsoleShowCursor(false);
    lineclear(24);
    std::array<uint8_t, kInquiryBuffer> data{};
    ScsiStatus status;
    if (ScsiInquiry(status, adapter, target, 0, 0, kInquiryLength, data) != rcOk) {
        ScsiErrorReport(status, "Inquiry");
        return;
    }
    areafill(7, 0, 1, kDumpAreaFirstRow, kDumpAreaWidth, kDumpAreaRows);
    hexdumpview(7, 1, std::span<const uint8_t>(data).first(kInquiryLength), kInquiryDump, false);
    ConsoleSetForeground(0);
    ConsoleSetBackground(7);
    ConsoleMoveTo(24, 28);
    ConsoleWrite("Press a key to continue.");
    int key = ConsoleReadKey();
    if (key == kKeyPrefix || key == kKeyPrefixE0) {
        ConsoleReadKey();
    }
}

void pickfile(Screen& screen, int target)
{
    uint16_t id = rowid(target);
    const char* current = entryfieldtext(screen, id);
    std::string text = current != nullptr && *current != '\0' ? current : "*.*";
    screendraw(screen, true);
    filenamepick(text, kFileColumn, target <= 6 ? target + 6 : target - 5);
    if (!text.empty()) {
        entryfieldsettext(screen, text, id);
    }
    focusset(screen, id, itemEntryField);
}

// Tab, Enter and Shift+Tab step over the file field of a row that is not chosen.
void skipunchosen(Screen& screen, const EventRecord& event)
{
    int target = rowtarget(event.id);
    if (event.key == eventPrevious) {
        uint16_t previous = rowid((target + kTargetCount - 1) % kTargetCount);
        if (selectionboxvalue(screen, previous) == choiceNo) {
            focusset(screen, previous, itemSelectionBox);
        }
        return;
    }
    if (event.value == choiceNo) {
        focusset(screen, rowid((target + 1) % kTargetCount), itemSelectionBox);
    }
}

} // namespace

uint16_t CodeUpdateForm(const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    std::unique_ptr<Screen> screen = buildform(table, store);
    if (!screen) {
        return rcFailed;
    }
    screendraw(*screen, true);
    for (;;) {
        EventRecord event;
        screengetevent(event, *screen);
        if (event.status != 0) {
            continue;
        }
        int target = rowtarget(event.id);
        if (target < 0 || target >= kTargetCount) {
            screendestroy(screen);
            return rcFailed;
        }
        switch (event.key) {
        case eventF2:
            switch (updatepass(*screen, table, adapter)) {
            case passDone:
                saveoptions(*screen, table, store);
                screendestroy(screen);
                return rcOk;
            case passNothingChosen:
                messagebox(7, 4, "No target is chosen for update.");
                saveoptions(*screen, table, store);
                screendestroy(screen);
                return rcLeft;
            case passFailed:
                screendraw(*screen, true);
                break;
            }
            break;
        case eventF3:
            saveoptions(*screen, table, store);
            screendestroy(screen);
            return rcLeft;
        case eventF4:
            inquirydisplay(adapter, table[target].targetId);
            screendraw(*screen, true);
            break;
        case eventEnter:
            if (event.kind == itemEntryField) {
                pickfile(*screen, target);
                screendraw(*screen, true);
                break;
            }
            skipunchosen(*screen, event);
            break;
        case eventNext:
        case eventPrevious:
            if (event.kind == itemSelectionBox) {
                skipunchosen(*screen, event);
            }
            break;
        default:
            break;
        }
    }
}
