#include "single/log_select_form.h"

#include <memory>

#include "platform/console.h"
#include "single/log_form.h"
#include "single/log_select.h"
#include "utility/data_file.h"

namespace {

constexpr uint16_t kPageControlBoxId = 0;
constexpr uint16_t kResetBoxId = 1;
constexpr uint16_t kSaveBoxId = 2;
constexpr uint16_t kSourceBoxId = 3;
constexpr uint16_t kFileTypeBoxId = 4;
constexpr uint16_t kPageFieldId = 1;
constexpr uint16_t kPointerFieldId = 2;
constexpr uint16_t kLengthFieldId = 3;
constexpr uint16_t kNameFieldId = 4;
constexpr BoxLayout kOneOfThree = {3, 1, 1, 3};

constexpr FormItem kTarget[] = {commandtarget(31, 6, kLogTargetPick)};
constexpr auto kHeading = commandheading("LogSelect", 36);
constexpr FormItem kLabels[] = {
    formtext(3, 18, 6, "Target ID", kPlain),
    formtext(4, 18, 9, "Page Control", kPlain),
    formtext(5, 18, 11, "Parameter Reset", kPlain),
    formtext(6, 40, 11, "Save Page", kPlain),
    formtext(7, 18, 13, "Page", kPlain),
    formtext(8, 30, 13, "Parameter Pointer", kPlain),
    formtext(9, 18, 15, "Length", kPlain),
    formtext(10, 18, 17, "Input Data", kPlain),
    formtext(11, 18, 19, "File Format", kPlain),
    formtext(12, 18, 21, "Filename", kPlain),
};
constexpr auto kLegend = commandlegend(13, kLogLegend);
constexpr FormItem kInputs[] = {
    LogPageControlBox(kPageControlBoxId, 31, 9, {.key = "LogSelectPageControl"}),
    formbox(kResetBoxId, 34, 11, 5, kOneOfTwo, kLogSelectChoiceTexts, {.key = "LogSelectPCR"}),
    formbox(kSaveBoxId, 51, 11, 5, kOneOfTwo, kLogSelectChoiceTexts, {.key = "LogSelectSP"}),
    formfield(kPageFieldId, 23, 13, 5, 4, fieldNumeric, {.key = "LogSelectPage"}),
    formfield(kPointerFieldId, 49, 13, 5, 4, fieldNumeric, {.key = "LogSelectParameterPointer", .defaultValue = 255}),
    formfield(kLengthFieldId, 31, 15, 5, 4, fieldNumeric, {.key = "LogSelectLength", .defaultValue = 255}),
    formbox(kSourceBoxId, 31, 17, 9, kOneOfTwo, kLogSelectSourceTexts, {.key = "LogSelectDataSrc"}),
    formbox(kFileTypeBoxId, 31, 19, 9, kOneOfThree, kDataFileTypeTexts, {.key = "LogSelectFileType"}),
    formfield(kNameFieldId, 31, 21, 31, 30, fieldText,
              {.key = "LogSelectName", .format = formatText, .defaultText = "output.out"}),
};
constexpr FormSection kSections[] = {
    {.items = kTarget}, {.items = kHeading}, {.items = kLabels}, {.items = kLegend}, {.items = kInputs},
};
constexpr FormDefinition kForm = {kSections, "LogSelect"};

constexpr CommandValue<LogSelectRequest> kValues[] = {
    commandnumber<&LogSelectRequest::target>(kCommandTargetId),
    commandchoice<&LogSelectRequest::pageControl>(kPageControlBoxId),
    commandchoice<&LogSelectRequest::parameterReset>(kResetBoxId),
    commandchoice<&LogSelectRequest::savePage>(kSaveBoxId),
    commandnumber<&LogSelectRequest::page>(kPageFieldId),
    commandnumber<&LogSelectRequest::pointer>(kPointerFieldId),
    commandnumber<&LogSelectRequest::length>(kLengthFieldId),
    commandchoice<&LogSelectRequest::source>(kSourceBoxId),
    commandchoice<&LogSelectRequest::fileType>(kFileTypeBoxId),
    commandtext<&LogSelectRequest::file>(kNameFieldId),
};

uint16_t logselect(const CommandCall& call, const LogSelectRequest& request)
{
    return LogSelectRun(call.adapter, request);
}

} // namespace

uint16_t LogSelectScreen(AdapterHandle* adapter, OptionStore& store)
{
    const CommandForm<LogSelectRequest> form{kForm, kValues, kLogSelectLimits, logselect};
    // The command form run, but a screen that cannot be built is told on the console and waits for a key.
    FormHandlers handlers;
    handlers.build = [&store] {
        std::unique_ptr<Screen> screen = screenbuild(kForm, &store);
        if (screen == nullptr) {
            ConsolePrint("error building screen\n");
            ConsoleReadWholeKey();
        }
        return screen;
    };
    handlers.execute = [&form, adapter](Screen& screen) {
        return CommandExecute(form, screen, adapter, static_cast<uint8_t>(formtarget(screen, kCommandTargetId)));
    };
    handlers.leftResult = kFormLeft;
    return FormRun(kForm, store, handlers);
}
