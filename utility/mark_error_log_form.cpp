#include "forms/display.h"
#include "forms/form_run.h"
#include "utility/error_log_marker.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"
#include "utility/utility_forms.h"

namespace {

constexpr uint16_t kFormatBoxId = 0;
constexpr uint16_t kMessageFieldId = 1;
constexpr uint16_t kMessageLabelId = 5;
constexpr int kMessageRow = 13;

// Two entries in two rows, one shown at a time.
constexpr BoxLayout kFormatLayout = {1, 1, 2, 1};

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 33, 2, "Mark Error Log", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "Format", kPlain),
    formdisabled(formtext(kMessageLabelId, 30, kMessageRow, "Message", kPlain)),
};
// The form always opens on the date and time: the format is written, never read.
constexpr FormItem kChoices[] = {
    formbox(kFormatBoxId, 40, 11, 17, kFormatLayout, kErrorLogFormatTexts,
            {.key = "LogFormat", .use = rememberWriteOnly}),
    formdisabled(formfield(kMessageFieldId, 40, kMessageRow, 17, 16, fieldText,
                           {.key = "LogMsg", .format = formatText, .defaultText = "Your message"})),
};
constexpr FormSection kSections[] = {{.items = kItems}, {.items = kUnitLegend<6>}, {.items = kChoices}};
constexpr FormDefinition kForm = {kSections, "MrkErrLg"};

// The box's event: the message field and its label shown for Text, hidden
// for the date and time. The focus steps back first when they come or go,
// so that after Tab it stays on the box.
void formatchosen(Screen& screen, bool& messageShown)
{
    bool text = selectionboxvalue(screen, kFormatBoxId) == errorLogText;
    if (text != messageShown) {
        focusback(screen);
    }
    if (!text) {
        lineclear(kMessageRow);
    }
    messageShown = text;
    itemenable(text, screen, itemEntryField, kMessageFieldId);
    itemenable(text, screen, itemText, kMessageLabelId);
    screendraw(screen, false);
}

// Stores the values, then sends the marker of the chosen format.
FormAnswer execute(Screen& screen, OptionStore& store, AdapterHandle* adapter)
{
    int format = UnitBoxValue(screen, kFormatBoxId);
    if (format < 0) {
        return {formAbandon, rcFailed};
    }
    screensave(store, screen, kForm);
    ErrorLogMarkerBytes marker =
        ErrorLogMarkerOf(static_cast<ErrorLogFormat>(format), entryfieldtext(screen, kMessageFieldId));
    return {formAbandon,
            ErrorLogMarkerSend(adapter, static_cast<uint8_t>(formtarget(screen, kUnitTargetFieldId)), marker)};
}

} // namespace

uint16_t MarkErrorLogRun(AdapterHandle* adapter, OptionStore& store)
{
    bool messageShown = false;
    FormHandlers handlers;
    handlers.execute = [&store, adapter](Screen& screen) { return execute(screen, store, adapter); };
    handlers.event = [&messageShown](Screen& screen, const EventRecord& event) {
        if (event.kind == itemSelectionBox) {
            formatchosen(screen, messageShown);
        }
        return FormAnswer{};
    };
    handlers.leftResult = kFormLeft;
    handlers.leftStores = false;
    return FormRun(kForm, store, handlers);
}
