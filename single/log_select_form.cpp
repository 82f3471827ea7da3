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

constexpr FormItem kTexts[] = {
    LogTargetField(31, 6),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 36, 2, "LogSelect", kHeading),
    formtext(2, 33, 3, "", kPlain),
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
constexpr FormItem kValues[] = {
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
constexpr FormSection kSections[] = {{.items = kTexts}, {.items = kUnitLegend<13>}, {.items = kValues}};
constexpr FormDefinition kForm = {kSections, "LogSelect"};

// The boxes' values in the order of their ids; false after "Internal Program Error.".
bool boxesread(Screen& screen, int (&values)[kFileTypeBoxId + 1])
{
    for (uint16_t id = 0; id <= kFileTypeBoxId; ++id) {
        values[id] = UnitBoxValue(screen, id);
        if (values[id] < 0) {
            return false;
        }
    }
    return true;
}

FormAnswer logselect(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int boxes[kFileTypeBoxId + 1];
    if (!boxesread(screen, boxes)) {
        return UnitLeave(rcFailed);
    }
    const LogSelectRequest request{.target = target,
                                   .pageControl = static_cast<LogPageControl>(boxes[kPageControlBoxId]),
                                   .parameterReset = static_cast<LogSelectChoice>(boxes[kResetBoxId]),
                                   .savePage = static_cast<LogSelectChoice>(boxes[kSaveBoxId]),
                                   .page = LogFieldNumber(screen, kPageFieldId),
                                   .pointer = LogFieldNumber(screen, kPointerFieldId),
                                   .length = LogFieldNumber(screen, kLengthFieldId),
                                   .source = static_cast<LogSelectSource>(boxes[kSourceBoxId]),
                                   .fileType = static_cast<DataFileType>(boxes[kFileTypeBoxId]),
                                   .file = entryfieldtext(screen, kNameFieldId)};
    if (!ValuesAccepted<LogSelectRequest>(kLogSelectLimits, request)) {
        return UnitRetry();
    }
    return UnitLeave(LogSelectRun(adapter, request));
}

} // namespace

uint16_t LogSelectScreen(AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    // A screen that cannot be built is told on the console, and waits for a key.
    handlers.build = [&store] {
        std::unique_ptr<Screen> screen = screenbuild(kForm, &store);
        if (screen == nullptr) {
            ConsolePrint("error building screen\n");
            ConsoleReadWholeKey();
        }
        return screen;
    };
    handlers.execute = [adapter](Screen& screen) {
        return logselect(screen, adapter, static_cast<uint8_t>(formtarget(screen, kUnitTargetFieldId)));
    };
    return FormRun(kForm, store, handlers);
}
