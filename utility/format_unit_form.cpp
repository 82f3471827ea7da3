#include "utility/format_unit_form.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/editor_keys.h"
#include "forms/form_run.h"
#include "forms/message_box.h"
#include "forms/screen_definition.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "utility/format_unit.h"
#include "utility/unit_form.h"

namespace {

constexpr char kNoYes[][4] = {"NO", "YES"};
constexpr char kYesNo[][4] = {"YES", "NO"};
constexpr char kNoOnly[][4] = {"NO"};
constexpr BoxLayout kOneChoice = {1, 1, 1, 1};
constexpr ColourPair kMark = {colourRed, colourBlack};

// Row t: the boxes and fields take ids 100 + t, 200 + t and 300 + t, on screen row t + 6.
enum RowItemId : uint16_t {
    idFormat = 100,        // selection box
    idBlockLength = 100,   // entry field
    idTotalBlocks = 200,   // entry field
    idGlist = 200,         // selection box
    idFast = 300,          // selection box
    idRowStep = 100,
};
// Text items: the row's ID, its block-length mark and "No Drive" (11 + t, 32 + t, 48 + t), and the note.
enum TextId : uint16_t {
    idTargetText = 11,
    idNote = 31,
    idMark = 32,
    idNoDrive = 48,
};
constexpr uint8_t rowFastFormat = rowUsable;   // drive class 10 and above
constexpr uint8_t rowNoFastFormat = rowUnusable;

enum FormatChoice : int16_t { choiceNo = 0, choiceYes = 1 };

// A fast format is never offered from memory: the box starts on NO each time.
constexpr Remembered kFastKept = {.key = "FormatFFormat%1d", .use = rememberWriteOnly};

constexpr FormItem kRowItems[] = {
    formbox(idFormat, 17, 0, 4, kOneOfTwo, kNoYes, {.key = "FormatFormat?%1d"}),
    formfield(idBlockLength, 26, 0, 9, 8, fieldNumeric, {.key = "FormatBlockLen%1d", .size = 4, .defaultValue = 512}),
    formfield(idTotalBlocks, 40, 0, 9, 8, fieldNumeric, {.key = "FormatMaxLBA%1d", .size = 4}),
    formbox(idGlist, 52, 0, 4, kOneOfTwo, kYesNo, {.key = "FormatGLIST%1d"}),
    formonrows(formbox(idFast, 61, 0, 4, kOneOfTwo, kNoYes, kFastKept), rowFastFormat),
    formonrows(formbox(idFast, 61, 0, 4, kOneChoice, kNoOnly, kFastKept), rowNoFastFormat),
};
constexpr RowGroup kRows = {0, 1, 6, kTargetCount, kRowItems};

constexpr FormItem kFixedItems[] = {
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 35, 2, "Format Unit", kHeading),
    formtext(2, 51, 4, "Include", kPlain),
    formtext(3, 61, 4, "Fast", kPlain),
    formtext(4, 8, 5, "Target", kPlain),
    formtext(5, 16, 5, "Format", kPlain),
    formtext(6, 25, 5, "Block Length", kPlain),
    formtext(7, 39, 5, "Total LBAs", kPlain),
    formtext(8, 52, 5, "GLIST", kPlain),
    formtext(9, 60, 5, "Format", kPlain),
    formtext(10, 69, 5, "Status", kPlain),
    formtext(27, 12, kKeyLegendRow, "F2", kHeading),
    formtext(28, 14, kKeyLegendRow, " Format", kPlain),
    formtext(29, 24, kKeyLegendRow, "F3", kHeading),
    formtext(30, 26, kKeyLegendRow, " Exit", kPlain),
    formdisabled(formtext(idNote, 16, 22, "* Cannot Determine Target's Current Block Length", kMark)),
};

constexpr FormItem kRowTexts[] = {
    formtext(idTargetText, 11, 0, "%d", kPlain),
    formdisabled(formtext(idMark, 9, 0, "*", kMark)),
    formdisabled(formtext(idNoDrive, 68, 0, "No Drive", kPlain)),
};
constexpr RowGroup kTextRows = {0, 1, 6, kTargetCount, kRowTexts};

constexpr FormSection kSections[] = {{.rows = &kRows}, {.items = kFixedItems}, {.rows = &kTextRows}};
constexpr FormDefinition kForm = {kSections, "Format"};

constexpr int kFirstRow = 6;
constexpr int kStatusColumn = 69;
constexpr int kPercentColumn = 70;
constexpr int kBusyColumn = 17;
constexpr int kBusyRow = 23;
constexpr int kBusyWidth = 48;
constexpr int kBusyRows = 3;
constexpr int kBusyTextColumn = 31;
constexpr uint8_t kDescriptorMode = 12;   // Mode Sense of page 0: header and one block descriptor
constexpr size_t kBlockLengthByte = 9;
constexpr uint8_t kHeaderOptionsNone = 0x00;
constexpr uint8_t kHeaderOptions = 0xB0;  // FOV, DCRT, STPF
constexpr size_t kMessageWidth = 68;

uint16_t rowid(uint16_t item, int target) { return static_cast<uint16_t>(kRows.rowid(target) + item); }

// The row of a box or field of the row group; -1 for any other id.
int rowofitem(uint16_t id)
{
    int target = id % idRowStep;
    return id >= idFormat && id < idFast + idRowStep && target < kTargetCount ? target : -1;
}

// Only a plain Y or y goes on.
bool yes(int answer) { return answer == 'Y' || answer == 'y'; }

bool nodrive(const TargetTable& table, int target) { return table[target].driveClass == kDriveClassNone; }

void choose(Screen& screen, int target, int16_t choice)
{
    if (Item* box = itemfind(screen, rowid(idFormat, target), itemSelectionBox)) {
        selectionboxselect(*box, choice);
    }
}

// The drive's block length read from its block descriptor; 0 when it cannot be read.
uint32_t currentblocklength(AdapterHandle* adapter, uint8_t target)
{
    std::array<uint8_t, kDescriptorMode> data{};
    ScsiStatus status;
    if (ScsiModeSense6(status, adapter, target, 0, 0, kDescriptorMode, data) != rcOk ||
        status.transferred < kDescriptorMode) {
        return 0;
    }
    return ReadBe24(&data[kBlockLengthByte]);
}

// No Format for a row without a drive; "*" where the current block length cannot be read.
void formatprepare(Screen& screen, const TargetTable& table, AdapterHandle* adapter)
{
    bool marked = false;
    for (int target = 0; target < kTargetCount; ++target) {
        if (nodrive(table, target)) {
            choose(screen, target, choiceNo);
            itemenable(true, screen, itemText, kTextRows.rowid(target) + idNoDrive);
            continue;
        }
        if (currentblocklength(adapter, table[target].targetId) == 0) {
            itemenable(true, screen, itemText, kTextRows.rowid(target) + idMark);
            marked = true;
        }
    }
    itemenable(marked, screen, itemText, idNote);
}

// The rows while the drives format: the busy box, each row's percent or
// "Error", and the form put back after a message box covered it.
class FormatRowsShown : public FormatDisplay {
public:
    explicit FormatRowsShown(Screen& screen) : screen_(screen) {}

    void busy() override
    {
        ConsoleShowCursor(false);
        lineclear(kKeyLegendRow);
        areafill(colourWhite, colourBlue, kBusyColumn, kBusyRow, kBusyWidth, kBusyRows);
        ConsoleMoveTo(kKeyLegendRow, kBusyTextColumn);
        ConsoleWrite("Format In Progress");
    }
    void percent(uint8_t target, unsigned percent) override
    {
        shown_[target] = DosFormat("%3u%%", percent);
        rowdraw(target);
        ConsoleRefresh();
    }
    void failed(uint8_t target) override
    {
        shown_[target] = "Error";
        restore();
        busy();
    }
    void notice(std::string_view text) override
    {
        noticebox(text);
        restore();
        busy();
    }
    bool stopAsked() override
    {
        if (!ConsoleKeyPending()) {
            return false;
        }
        EditorKey key = editorkeyread();
        if (key.key != editFunction || key.function != eventF3) {
            return false;
        }
        bool stop = yes(questionbox(kErrorBox.foreground, kErrorBox.background,
                                    "Formats are still running on the drives. Stop watching them?",
                                    "Press Y to stop watching, any other key to go on."));
        restore();
        busy();
        return stop;
    }

    // The form as it stands, with every row's status.
    void restore()
    {
        screendraw(screen_, true);
        for (int target = 0; target < kTargetCount; ++target) {
            rowdraw(target);
        }
    }
    // The rows as the run left them, until a key is pressed.
    void hold()
    {
        restore();
        lineclear(kKeyLegendRow);
        UnitKeyWait();
    }

private:
    void rowdraw(int target)
    {
        const std::string& text = shown_[target];
        if (text.empty()) {
            return;
        }
        bool error = text == "Error";
        ConsoleSetForeground(error ? colourGrey : colourWhite);
        ConsoleSetBackground(error ? colourRed : colourBlue);
        ConsoleMoveTo(kFirstRow + target, error ? kStatusColumn : kPercentColumn);
        textwrite(text, error ? 5 : static_cast<int>(text.size()));
    }

    Screen& screen_;
    std::array<std::string, kTargetCount> shown_{};
};

// The chosen rows with block lengths that fit; skipped is set when a row was refused.
std::vector<FormatRow> chosenrows(Screen& screen, const TargetTable& table, bool& skipped)
{
    std::vector<FormatRow> rows;
    for (int target = 0; target < kTargetCount; ++target) {
        if (nodrive(table, target) || selectionboxvalue(screen, rowid(idFormat, target)) != choiceYes) {
            continue;
        }
        FormatRow row;
        row.target = table[target].targetId;
        row.blockLength = static_cast<uint32_t>(entryfieldnumber(screen, rowid(idBlockLength, target)));
        row.totalBlocks = static_cast<uint32_t>(entryfieldnumber(screen, rowid(idTotalBlocks, target)));
        if (row.blockLength >= kFormatBlockLengthLimit) {
            failurebox("Invalid Block Length");
            skipped = true;
            continue;
        }
        row.completeList = static_cast<uint16_t>(selectionboxvalue(screen, rowid(idGlist, target)));
        int16_t driveClass = table[target].driveClass;
        row.headerOptions = driveClass == 2 || driveClass == 3 ? kHeaderOptionsNone : kHeaderOptions;
        row.fast = selectionboxvalue(screen, rowid(idFast, target)) == choiceYes;
        rows.push_back(row);
    }
    return rows;
}

// "Targets 2, 4 will be formatted. All their data will be lost." and the key that goes on.
std::string question(const std::vector<FormatRow>& rows)
{
    std::string list;
    for (const FormatRow& row : rows) {
        list += (list.empty() ? "" : ", ") + std::to_string(row.target);
    }
    std::string first = rows.size() == 1 ? "Target " + list + " will be formatted."
                                         : "Targets " + list + " will be formatted.";
    std::string second = rows.size() == 1 ? "All its data will be lost." : "All their data will be lost.";
    return first + (first.size() + 1 + second.size() > kMessageWidth ? "\n" : " ") + second;
}

bool confirmed(const std::vector<FormatRow>& rows)
{
    return yes(questionbox(kErrorBox.foreground, kErrorBox.background, question(rows),
                           "Press Y to format, any other key to go back."));
}

FormAnswer formatrun(Screen& screen, const TargetTable& table, AdapterHandle* adapter)
{
    bool skipped = false;
    std::vector<FormatRow> rows = chosenrows(screen, table, skipped);
    if (rows.empty()) {
        if (skipped) {
            return {formLeave, rcFailed};
        }
        failurebox("No target is chosen for Format.");
        return {formLeave, rcLeft};
    }
    if (!confirmed(rows)) {
        return {formRedraw};
    }
    FormatRowsShown display(screen);
    display.restore();
    ScsiStatus status;
    std::array<uint8_t, kFormatModeBuffer> mode{};
    bool failed = skipped;
    bool pending = false;
    for (FormatRow& row : rows) {
        if (FormatPrepare(status, adapter, row, mode, display) != rcOk) {
            failed = true;
            display.failed(row.target);
        }
        pending = pending || row.pending;
    }
    if (pending) {
        switch (FormatWait(status, adapter, rows, display)) {
        case formatWaitStopped:
            return {formLeave, rcFailed};
        case formatWaitFailed:
            failed = true;
            break;
        case formatWaitDone:
            break;
        }
        editorkeysdrop();
    }
    for (const FormatRow& row : rows) {
        if (row.savedFastByte && FormatRestore(status, adapter, row, mode) != rcOk) {
            failed = true;
            display.failed(row.target);
        }
    }
    if (failed) {
        display.hold();
        return {formLeave, rcFailed};
    }
    return {formLeave, rcOk};
}

// F2 on a Format box set to YES in a row without a drive only takes the YES back.
FormAnswer formatexecute(Screen& screen, const TargetTable& table, AdapterHandle* adapter)
{
    const Item* focused = screen.focused;
    if (focused != nullptr && focused->kind() == itemSelectionBox) {
        int target = rowofitem(focused->id);
        if (target >= 0 && focused->id == rowid(idFormat, target) && nodrive(table, target) &&
            selectionboxvalue(screen, focused->id) == choiceYes) {
            choose(screen, target, choiceNo);
            return {formRedraw};
        }
    }
    return formatrun(screen, table, adapter);
}

// Tab and Enter go from a row not formatted to the next row's Format; a YES
// without a drive is taken back where it stands. Shift+Tab from a Format box
// goes to the row above's Format when that row is not formatted.
FormAnswer formatkeys(Screen& screen, const EventRecord& event, const TargetTable& table)
{
    int target = rowofitem(event.id);
    bool next = event.key == eventNext || event.key == eventEnter;
    bool formatBox = event.kind == itemSelectionBox && target >= 0 && event.id == rowid(idFormat, target);
    if (target < 0 || !(next || (event.key == eventPrevious && formatBox))) {
        return {};
    }
    uint16_t box = rowid(idFormat, target);
    int32_t choice = selectionboxvalue(screen, box);
    if (choice == choiceYes && nodrive(table, target)) {
        choose(screen, target, choiceNo);
        focusset(screen, box, itemSelectionBox);
        return {formRedraw};
    }
    if (next && choice == choiceNo) {
        focusset(screen, rowid(idFormat, (target + 1) % kTargetCount), itemSelectionBox);
    } else if (!next) {
        uint16_t previous = rowid(idFormat, (target + kTargetCount - 1) % kTargetCount);
        if (selectionboxvalue(screen, previous) == choiceNo) {
            focusset(screen, previous, itemSelectionBox);
        }
    }
    return {};
}

} // namespace

uint16_t FormatScreen(const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    handlers.rowKind = [&table](int n) -> uint8_t {
        return table[n].driveClass >= 10 ? rowFastFormat : rowNoFastFormat;
    };
    handlers.prepare = [&](Screen& screen) { formatprepare(screen, table, adapter); };
    handlers.execute = [&](Screen& screen) { return formatexecute(screen, table, adapter); };
    handlers.event = [&](Screen& screen, const EventRecord& event) { return formatkeys(screen, event, table); };
    return FormRun(kForm, store, handlers);
}
