/*
 * Shows the form that asks for source, target and log file, and runs the copy from it.
 * CopyDriveScreen hands FormRun two handlers: identer checks an ID when Enter is pressed on it,
 * and copyexecute reads the fields, calls CopyDrive and decides whether the form is left. While
 * the copy runs, CopyScreenProgress draws its lines on the same screen and looks for F3.
 */
#include "copy/copy_drive_form.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "copy/copy_drive.h"
#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/editor_keys.h"
#include "forms/form_run.h"
#include "forms/message_box.h"
#include "forms/pick_lists.h"
#include "forms/screen_definition.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/host_adapter.h"

namespace {

// Ties the fields in kItems to the code that reads them: the handlers find a field by this number,
// not by its place in the table.
enum CopyFieldId : uint16_t {
    idSource = 0,
    idTarget = 1,
    idLog = 2,
};

constexpr FormItem kItems[] = {
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 31, 2, "Copy Entire Drive", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 12, 8, "Source ID", kPlain),
    formtext(4, 12, 11, "Target ID", kPlain),
    formtext(5, 12, 13, "Log File", kPlain),
    formtext(6, 12, kKeyLegendRow, "F2", kHeading),
    formtext(7, 14, kKeyLegendRow, " Copy File", kPlain),
    formtext(8, 24, kKeyLegendRow, "F3", kHeading),
    formtext(9, 26, kKeyLegendRow, " Exit", kPlain),
    formfield(idSource, 25, 8, 3, 2, fieldNumeric, {.key = "CopySource"}),
    formfield(idTarget, 25, 11, 3, 2, fieldNumeric, {.key = "CopyTarget"}),
    formfield(idLog, 25, 13, 39, 160, fieldText, {.key = "CopyLog", .format = formatText, .defaultText = "CopyLog.Out"},
              pickFile, {25, 15}),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kForm = {kSections, "Copy File"};

constexpr int kHighestId = 15;
constexpr int kPickColumn = 17;
constexpr int kSourcePickRow = 9;
constexpr int kTargetPickRow = 11;

// Where the copy shows its progress: each line blanked, then its text in 50 cells.
constexpr int kPhaseRow = 16;
// Centres the shorter word: "Copying" covers columns 36 to 42 and the nine-letter phases 35 to 43,
// all around column 39.
constexpr int kCopyingColumn = 36;
constexpr int kPhaseColumn = 35;
constexpr int kBlockRow = 18;
constexpr int kMaximumRow = 19;
constexpr int kErrorRow = 21;
constexpr int kTextColumn = 17;
constexpr int kTextWidth = 50;

// Blanks the whole row first, so that nothing of a longer earlier text stays behind the new one.
void lineshow(int row, int column, const std::string& text)
{
    lineclear(row);
    ConsoleSetForeground(kPlain.foreground);
    ConsoleSetBackground(kPlain.background);
    ConsoleMoveTo(row, column);
    textwrite(text, kTextWidth);
}

// Draws each kind of progress on its own row and remembers only which LBA text is on screen, which
// saves redrawing it for each block.
class CopyScreenProgress : public CopyProgress {
public:
    explicit CopyScreenProgress(Screen& screen) : screen_(screen) {}

    void maximum(uint32_t blocks) override
    {
        ConsoleShowCursor(false);
        lineshow(kMaximumRow, kTextColumn, DosFormat("Maximum LBA: %lu", static_cast<unsigned long>(blocks)));
        // Replaces the form's key legend, since F2 does nothing during the copy and F3 now aborts
        // it.
        lineclear(kKeyLegendRow);
        ConsoleSetForeground(kHeading.foreground);
        ConsoleSetBackground(kHeading.background);
        ConsoleMoveTo(kKeyLegendRow, 24);
        ConsoleWrite("F3");
        ConsoleSetForeground(kPlain.foreground);
        ConsoleSetBackground(kPlain.background);
        ConsoleWrite(" Abort");
    }
    void phase(CopyPhase phase) override
    {
        // Indexed by the CopyPhase value, so the words must stay in the order of that enum.
        static constexpr const char* kPhases[] = {"Copying", "Scrubbing", "Verifying"};
        lineshow(kPhaseRow, phase == copyPhaseCopy ? kCopyingColumn : kPhaseColumn, kPhases[phase]);
    }
    // The line is drawn whole when its text changes; from block to block
    // only the number is, so that every chunk costs a few cells.
    void block(CopyBlockText text, uint32_t lba) override
    {
        // Indexed by CopyBlockText in the same way; the number's column follows from the label's
        // length.
        static constexpr std::string_view kBlockTexts[] = {"Reading/Writing LBA: ", "Reading/Verifying LBA: "};
        const std::string_view label = kBlockTexts[text];
        if (!blockShown_ || *blockShown_ != text) {
            lineshow(kBlockRow, kTextColumn, std::string(label));
            blockShown_ = text;
        }
        // Room enough for any uint32_t, which has ten digits at most, so the conversion cannot
        // fail and its error code is not looked at.
        std::array<char, 16> digits{};
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), lba).ptr;
        const int column = kTextColumn + static_cast<int>(label.size());
        ConsoleSetForeground(kPlain.foreground);
        ConsoleSetBackground(kPlain.background);
        ConsoleMoveTo(kBlockRow, column);
        // The number gets what the label leaves of the 50 cells: after the 21 characters of
        // "Reading/Writing LBA: " it starts at column 38 and has 29.
        textwrite(std::string_view(digits.data(), end), kTextColumn + kTextWidth - column);
    }
    void errors(uint32_t count) override
    {
        lineshow(kErrorRow, kTextColumn, DosFormat("Error Count: %lu", static_cast<unsigned long>(count)));
    }
    bool abortAsked() override
    {
        // Asked first so that the copy does not stand still waiting for a key.
        if (!ConsoleKeyPending()) {
            return false;
        }
        // Takes one key per call and discards it unless it is F3, so an F3 typed after two other
        // keys is noticed at the third chunk.
        EditorKey key = editorkeyread();
        return key.key == editFunction && key.function == eventF3;
    }
    // Shares the row of the phase name, which is free because the special-code step ends before
    // the first phase begins.
    void notice(std::string_view text) override { lineshow(kPhaseRow, kTextColumn, std::string(text)); }
    void redraw() override
    {
        screendraw(screen_, true);
        // The form has been painted over the LBA line, so the next block must draw its label again
        // and not just the number.
        blockShown_.reset();
    }

private:
    Screen& screen_;
    std::optional<CopyBlockText> blockShown_;   // the text the LBA line holds
};

// Enter on an ID: the pick list for a number outside 0 to 15, then the ID checked.
FormAnswer identer(Screen& screen, uint16_t id, AdapterHandle* adapter)
{
    int32_t number = entryfieldnumber(screen, id);
    if (number < 0 || number > kHighestId) {
        screendraw(screen, false);
        std::string chosen;
        targetidpick(chosen, kPickColumn, id == idSource ? kSourcePickRow : kTargetPickRow);
        entryfieldsettext(screen, chosen, id);
        // Read back from the field, so the check below sees what the form now holds, whether or
        // not the pick gave a usable ID.
        number = entryfieldnumber(screen, id);
        screendraw(screen, true);   // the chosen ID in its field, the list gone
    }
    // Only warns and leaves the number in the field; CopyDrive refuses it again if the copy is
    // started anyway. With the adapter at 7, typing 7 comes straight here, while 20 opens the list
    // first.
    if (number < 0 || number > kHighestId || number == ScsiHostAdapterId(adapter)) {
        messagebox(kErrorBox.foreground, kErrorBox.background, "INVALID TARGET");
    }
    return {formRedraw};
}

FormAnswer copyexecute(Screen& screen, AdapterHandle* adapter, OptionStore& store, const TargetTable& table)
{
    const char* log = entryfieldtext(screen, idLog);
    // Filled by position, so the order must follow the fields of CopyRequest. A missing log text
    // becomes an empty name.
    CopyRequest request{entryfieldnumber(screen, idSource), entryfieldnumber(screen, idTarget),
                        log != nullptr ? log : ""};
    CopyScreenProgress progress(screen);
    uint16_t result = CopyDrive(adapter, table, store, request, progress);
    // Saves the fields after every attempt, including one that was refused or not confirmed.
    screensave(store, screen, kForm);
    // These three mean that the copy itself ran, so the form closes with the result; after
    // anything else it stays open at the source ID for another try.
    if (result == rcOk || result == copyAborted || result == copyIncomplete) {
        return {formLeave, result};
    }
    focusset(screen, idSource, itemEntryField);
    return {formRedraw};
}

} // namespace

uint16_t CopyDriveScreen(AdapterHandle* adapter, OptionStore& store, const TargetTable& table)
{
    FormHandlers handlers;
    // Captures by reference, which holds because the handlers and all they refer to last until
    // FormRun returns.
    handlers.execute = [&](Screen& screen) { return copyexecute(screen, adapter, store, table); };
    handlers.event = [adapter](Screen& screen, const EventRecord& event) -> FormAnswer {
        // Enter on the log field, like other events, gets the empty answer below; only the two ID
        // fields are checked.
        if (event.key == eventEnter && event.kind == itemEntryField && (event.id == idSource || event.id == idTarget)) {
            return identer(screen, event.id, adapter);
        }
        return {};
    };
    return FormRun(kForm, store, handlers);
}
