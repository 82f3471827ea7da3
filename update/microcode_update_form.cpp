#include "update/microcode_update_form.h"

#include <array>
#include <string>

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/form_run.h"
#include "forms/hex_dump_view.h"
#include "forms/message_box.h"
#include "forms/progress_lines.h"
#include "report/result_report.h"
#include "forms/screen_definition.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "update/code_download.h"
#include "update/microcode_load.h"

namespace {

constexpr char kNoYes[][4] = {"NO", "YES"};
constexpr char kNoOnly[][3] = {"NO"};
constexpr ColourSet kWarningColour = {colourRed, colourRed, colourBrightRed, colourRed,
                                      colourBlack, colourGrey, colourBlue, colourGrey};
constexpr ColourSet kWarningMonochrome = {colourBlack, colourWhite, colourWhite, colourBlue,
                                          colourBlue, colourBlack, colourBlue, colourBlack};
constexpr uint16_t kFileColumn = 15;

// Row t: ids 100 (t + 1), on screen row t + 5; a target that cannot be updated gets a NO and the refusal.
constexpr FormItem kRowItems[] = {
    formtext(0, 3, 0, "%d", kPlain),
    formonrows(formbox(0, 7, 0, 3, kOneOfTwo, kNoYes, {.key = "UPDTMicroYN%1d", .defaultValue = 1}), rowUsable),
    formonrows(formcoloured(formbox(0, 7, 0, 3, kOneOfTwo, kNoOnly), kWarningColour, kWarningMonochrome),
               rowUnusable),
    formonrows(formfield(0, kFileColumn, 0, 40, 160, fieldText,
                         {.key = "UPDTMicroFile%1d", .format = formatText, .defaultText = "IMLST.BIN"}, pickFile),
               rowUsable),
    formonrows(formcoloured(formtext(1, kFileColumn, 0, "Cannot perform update on this target.", kPlain),
                            kWarningColour, kWarningMonochrome),
               rowUnusable),
};
constexpr RowGroup kRows = {100, 100, 5, kTargetCount, kRowItems};

constexpr FormItem kFixedItems[] = {
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 31, 2, "Microcode Update", kHeading),
    formtext(2, 2, 4, "Tgt", kPlain),
    formtext(3, 6, 4, "Update?", kPlain),
    formtext(4, 15, 4, "Filename", kPlain),
    formtext(5, 12, 24, "F2", kHeading),
    formtext(6, 14, 24, " Update", kPlain),
    formtext(7, 24, 24, "F3", kHeading),
    formtext(8, 26, 24, " Exit", kPlain),
    formtext(9, 36, 24, "F4", kHeading),
    formtext(10, 38, 24, " Inquiry", kPlain),
};
constexpr FormSection kSections[] = {{.rows = &kRows}, {.items = kFixedItems}};
constexpr FormDefinition kForm = {kSections, "Update"};

constexpr int kUpdatingRow = 21;
constexpr int kUpdatingColumn = 31;
constexpr int kUpdatingWidth = 20;

enum UpdateChoice : int16_t { choiceNo = 0, choiceYes = 1 };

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
    const char* file = entryfieldtext(screen, kRows.rowid(target));
    std::string before = revisionof(adapter, entry.targetId);
    ProgressLines progress(kMicrocodeProgress);
    uint16_t rc = TargetMicrocodeLoad(adapter, entry, kCodeChunkLength, file != nullptr ? file : "", progress);
    if (rc != rcOk) {
        return rc;
    }
    // Some drives run new code only after a power cycle: say so rather than let it pass unseen.
    std::string after = revisionof(adapter, entry.targetId);
    if (!before.empty() && before == after) {
        noticebox(DosFormat("Target %d still reports revision %s.\n"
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
        lineclear(kUpdatingRow);
        lineclear(kMicrocodeProgress.titleRow);
        lineclear(kKeyLegendRow);
        ConsoleSetForeground(kPlain.foreground);
        ConsoleSetBackground(kPlain.background);
        ConsoleMoveTo(kUpdatingRow, kUpdatingColumn);
        textwrite(DosFormat("Updating Target %1d", target), kUpdatingWidth);
        if (selectionboxvalue(screen, kRows.rowid(target)) == choiceNo) {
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
    lineclear(kKeyLegendRow);
    std::array<uint8_t, kInquiryBuffer> data{};
    ScsiStatus status;
    if (ScsiInquiry(status, adapter, target, 0, 0, kInquiryLength, data) != rcOk) {
        ScsiErrorReport(status, "Inquiry");
        return;
    }
    areafill(kPlain.foreground, kPlain.background, 1, kDumpAreaFirstRow, kDumpAreaWidth, kDumpAreaRows);
    hexdumpview(kNoticeBox.foreground, kNoticeBox.background, std::span<const uint8_t>(data).first(kInquiryLength),
                kInquiryDump, false);
    ConsoleSetForeground(kKeyPrompt.foreground);
    ConsoleSetBackground(kKeyPrompt.background);
    ConsoleMoveTo(kKeyLegendRow, 28);
    ConsoleWrite("Press a key to continue.");
    ConsoleReadWholeKey();
}

// The file pick list opens below the row in the upper half, above it in the lower.
PickPlace filepickat(uint16_t id)
{
    int target = kRows.rowof(id);
    return {kFileColumn, static_cast<uint16_t>(target <= 6 ? target + 6 : target - 5)};
}

// Tab, Enter and Shift+Tab step over the file field of a row that is not chosen.
void skipunchosen(Screen& screen, const EventRecord& event, int target)
{
    if (event.key == eventPrevious) {
        uint16_t previous = kRows.rowid((target + kTargetCount - 1) % kTargetCount);
        if (selectionboxvalue(screen, previous) == choiceNo) {
            focusset(screen, previous, itemSelectionBox);
        }
        return;
    }
    if (event.value == choiceNo) {
        focusset(screen, kRows.rowid((target + 1) % kTargetCount), itemSelectionBox);
    }
}

FormAnswer updatekeys(Screen& screen, const EventRecord& event, const TargetTable& table, AdapterHandle* adapter)
{
    int target = kRows.rowof(event.id);
    if (target < 0) {
        return {formAbandon, rcFailed};
    }
    switch (event.key) {
    case eventF4:
        inquirydisplay(adapter, table[target].targetId);
        return {formRedraw};
    case eventEnter:
    case eventNext:
    case eventPrevious:
        if (event.kind == itemSelectionBox) {
            skipunchosen(screen, event, target);
        }
        return {};
    default:
        return {};
    }
}

FormAnswer updateall(Screen& screen, const TargetTable& table, AdapterHandle* adapter)
{
    switch (updatepass(screen, table, adapter)) {
    case passDone:
        return {formLeave, rcOk};
    case passNothingChosen:
        failurebox("No target is chosen for update.");
        return {formLeave, rcLeft};
    case passFailed:
        break;
    }
    return {formRedraw};
}

} // namespace

uint16_t CodeUpdateForm(const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    handlers.execute = [&](Screen& screen) { return updateall(screen, table, adapter); };
    handlers.event = [&](Screen& screen, const EventRecord& event) {
        return updatekeys(screen, event, table, adapter);
    };
    handlers.rowKind = [&table](int n) -> uint8_t { return table[n].updateFlag == 1 ? rowUsable : rowUnusable; };
    handlers.filePickAt = filepickat;
    return FormRun(kForm, store, handlers);
}
