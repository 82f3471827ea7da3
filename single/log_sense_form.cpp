#include "single/log_sense_form.h"

#include <optional>

#include "forms/colour_names.h"
#include "forms/editor_keys.h"
#include "forms/event.h"
#include "forms/hex_dump_view.h"
#include "forms/scroll_window.h"
#include "single/log_form.h"
#include "single/log_sense.h"
#include "utility/unit_form.h"

namespace {

constexpr uint16_t kPageControlBoxId = 0;
constexpr uint16_t kPageFieldId = 1;
constexpr uint16_t kPointerFieldId = 2;
constexpr uint16_t kLengthFieldId = 3;
constexpr uint16_t kNameFieldId = 4;

constexpr FormItem kTarget[] = {commandtarget(41, 8, kLogTargetPick)};
constexpr auto kHeading = commandheading("LogSense", 36);
constexpr FormItem kLabels[] = {
    formtext(3, 28, 8, "Target ID", kPlain), formtext(4, 28, 11, "Page Control", kPlain),
    formtext(5, 28, 13, "Page", kPlain),     formtext(6, 28, 15, "Pointer", kPlain),
    formtext(7, 28, 17, "Length", kPlain),   formtext(8, 28, 19, "Filename", kPlain),
};
constexpr auto kLegend = commandlegend(9, kLogLegend);
constexpr FormItem kInputs[] = {
    LogPageControlBox(kPageControlBoxId, 41, 11, {.key = "LogSensePageControl", .defaultValue = logDefaultCumulative}),
    formfield(kPageFieldId, 41, 13, 5, 4, fieldNumeric, {.key = "LogSensePage"}),
    formfield(kPointerFieldId, 41, 15, 5, 4, fieldNumeric, {.key = "LogSenseParameterPointer", .defaultValue = 255}),
    formfield(kLengthFieldId, 41, 17, 5, 4, fieldNumeric, {.key = "LogSenseLength", .defaultValue = 255}),
    formfield(kNameFieldId, 41, 19, 31, 30, fieldText,
              {.key = "LogSenseName", .format = formatText, .defaultText = "output.out"}),
};
constexpr FormSection kSections[] = {
    {.items = kTarget}, {.items = kHeading}, {.items = kLabels}, {.items = kLegend}, {.items = kInputs},
};
constexpr FormDefinition kForm = {kSections, "LogSense"};

constexpr CommandValue<LogSenseRequest> kValues[] = {
    commandnumber<&LogSenseRequest::target>(kCommandTargetId),
    commandchoice<&LogSenseRequest::pageControl>(kPageControlBoxId),
    commandnumber<&LogSenseRequest::page>(kPageFieldId),
    commandnumber<&LogSenseRequest::pointer>(kPointerFieldId),
    commandnumber<&LogSenseRequest::length>(kLengthFieldId),
    commandtext<&LogSenseRequest::file>(kNameFieldId),
};

constexpr int kDumpRow = 7;
constexpr int kLengthRow = 17;

bool leaves(const EditorKey& key)
{
    return key.key == editFunction && key.function == eventF3;
}

// The decoded page; a page of more lines than the area shows scrolls as the
// dump viewer does, until F3.
void decodedshow(const LogPageLines& lines)
{
    LogPageDraw(lines, 0);
    const int count = static_cast<int>(lines.lines.size());
    const int window = static_cast<int>(kLogVisibleLines);
    if (count <= window) {
        UnitKeyWait();
        return;
    }
    scrollprompt();
    int top = 0;
    for (EditorKey key = editorkeyread(); !leaves(key); key = editorkeyread()) {
        if (std::optional<ScrollKey> scroll = scrollkeyof(key.key)) {
            top = scrolledtop(*scroll, top, count, window);
            LogPageDraw(lines, static_cast<size_t>(top));
        }
    }
}

// The page read and saved, then shown: decoded, or as a dump. A page that
// could not be saved is shown all the same.
uint16_t logsense(const CommandCall& call, const LogSenseRequest& request)
{
    LogSenseAnswer answer = LogSenseRun(call.adapter, request);
    if (answer.result != rcOk && answer.result != rcDataFileError) {
        return answer.result;
    }
    if (answer.decoded) {
        decodedshow(LogPageLinesOf(answer.page));
    } else {
        // The dump holds only the bytes received: the Length row is not left under a short one.
        UnitRowsBlank({kLengthRow});
        hexdumpview(kNoticeBox.foreground, kNoticeBox.background, answer.page, hexdumplayout(kDumpRow), false);
        UnitKeyWait();
    }
    return answer.result;
}

} // namespace

uint16_t LogSenseScreen(AdapterHandle* adapter, OptionStore& store)
{
    const CommandForm<LogSenseRequest> form{kForm, kValues, kLogSenseLimits, logsense};
    return CommandFormRun(form, adapter, store);
}
