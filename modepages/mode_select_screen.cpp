#include "modepages/mode_select_screen.h"

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/form_run.h"
#include "forms/message_box.h"
#include "forms/screen_definition.h"
#include "report/result_report.h"

namespace {

constexpr uint16_t kSaveBoxId = 0;
constexpr char kYesNo[][4] = {"YES", " NO"};
constexpr int16_t kSaveYes = 0;
constexpr int16_t kSaveNo = 1;
constexpr ColourPair kOnCyan = {colourBlack, colourCyan};
constexpr ColourSet kSaveBoxColours = {colourBlack, colourBlack, colourWhite, colourWhite,
                                       colourCyan,  colourCyan,  colourBlue,  colourBlue};

constexpr FormItem kItems[] = {
    formcoloured(formbox(kSaveBoxId, 44, 20, 3, {1, 1, 1, 2}, kYesNo, {.defaultValue = kSaveNo}), kSaveBoxColours),
    formtext(0, 34, 16, "Mode Select", kHeading),
    formtext(1, 28, 20, "Save Parameter", kOnCyan),
    formtext(2, 26, 24, "F2", kHeading),
    formtext(3, 28, 24, " Select", kOnCyan),
    formtext(4, 38, 24, "F3", kHeading),
    formtext(5, 40, 24, " Exit", kOnCyan),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kForm = {kSections, "Select Screen"};

// The window the Select Screen is drawn in.
constexpr int kWindowColumn = 20;
constexpr int kWindowRow = 16;
constexpr int kWindowWidth = 40;
constexpr int kWindowRows = 9;

// Stands for a target field that holds no ID: it is never the target sensed.
constexpr uint8_t kNoTarget = 0xFF;

// What the Select Screen answers besides rcLeft (F3).
constexpr uint16_t kSave = 0x100;
constexpr uint16_t kNoSave = 0x101;

// The refusal or failure in its message boxes; a refused field's id for the focus.
void Report(const ScsiStatus& status, const ModeWriteBack& outcome, uint16_t& refusedId)
{
    if (const char* operation = ModeOperationName(outcome.result)) {
        ScsiErrorReport(status, operation);
    } else if (outcome.result == modeFieldRefused) {
        failurebox(outcome.message);
        failurebox("Program Error, ModeSelect Failed");
        refusedId = outcome.field == nullptr ? 0 : outcome.field->id;
    } else {
        failurebox(ModeResultText(outcome.result));
    }
}

// kSave, kNoSave, rcLeft, or rcFailed when the screen cannot be built.
uint16_t SaveAsk(const ModeSelectRequest& request)
{
    FormHandlers handlers;
    handlers.under = [&] {
        request.under();
        lineclear(kHintRow);
        areafill(kOnCyan.foreground, kOnCyan.background, kWindowColumn, kWindowRow, kWindowWidth, kWindowRows);
    };
    handlers.execute = [](Screen& screen) {
        return FormAnswer{formAbandon, selectionboxvalue(screen, kSaveBoxId) == kSaveYes ? kSave : kNoSave};
    };
    return FormRun(kForm, request.store, handlers);
}

} // namespace

ModeSelectEnd ModeSelectRun(const ModeSelectRequest& request, uint16_t& refusedId)
{
    refusedId = 0;
    const uint8_t target = request.target < 0 ? kNoTarget : static_cast<uint8_t>(request.target);
    ScsiStatus status;
    ModeSelectList list;
    ModeWriteBack outcome = ModeSelectPrepare(request.held, target, request.form, request.read, list);
    if (outcome.result != modeOk) {
        Report(status, outcome, refusedId);
        return modeSelectNotSent;
    }
    const uint16_t asked = SaveAsk(request);
    if (asked == rcLeft) {
        noticebox("Mode Select Aborted");
        return modeSelectAborted;
    }
    if (asked != kSave && asked != kNoSave)
        return modeSelectNotSent;
    outcome = ModePageSelect(status, request.adapter, target, asked == kSave, request.held, request.form, request.read);
    if (outcome.result != modeOk) {
        Report(status, outcome, refusedId);
        return modeSelectNotSent;
    }
    return modeSelectSent;
}
