#include <string>

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/form_run.h"
#include "forms/message_box.h"
#include "forms/screen_definition.h"
#include "logdump/special_code.h"
#include "platform/result_code.h"

namespace {

constexpr uint16_t kFileField = 0;

constexpr FormItem kItems[] = {
    formfield(kFileField, 32, 13, 39, 160, fieldText, {.key = "SP4", .format = formatText, .defaultText = "SP4ST.BIN"},
              pickFile, {32, 14}),
    formtext(0, 2, 8, "    Special microcode required to dump the error logs on this hard drive.     ", kHeading),
    formtext(1, 7, 13, "Special Code Filename==>", kPlain),
    formtext(2, 12, 24, "F2", kHeading),
    formtext(3, 14, 24, " Continue", kPlain),
    formtext(4, 24, 24, "F3", kHeading),
    formtext(5, 26, 24, " Abort", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kForm = {kSections, "Special Code Screen"};

// The part of the form below that the Special Code form stands on.
constexpr int kAreaColumn = 2;
constexpr int kAreaRow = 8;
constexpr int kAreaWidth = 77;
constexpr int kAreaRows = 10;

} // namespace

uint16_t SpecialCodeScreen(OptionStore& store, const std::function<void()>& under, FileHandle& file)
{
    FormHandlers handlers;
    handlers.under = [&under] {
        under();
        areafill(kPlain.foreground, kPlain.background, kAreaColumn, kAreaRow, kAreaWidth, kAreaRows);
        lineclear(kKeyLegendRow);
    };
    handlers.execute = [&file](Screen& screen) -> FormAnswer {
        const char* name = entryfieldtext(screen, kFileField);
        file = RegularFileOpen(name != nullptr ? name : "");
        if (!file) {
            failurebox("Invalid Filename.");
            return {formRedraw};
        }
        return {formLeave, rcOk};
    };
    handlers.event = [&handlers](Screen& screen, const EventRecord& event) -> FormAnswer {
        if (event.kind == itemEntryField && (event.key == eventNext || event.key == eventPrevious))
            formpick(screen, kForm, handlers, event.id);
        return {};
    };
    handlers.leftStores = false;   // the name is kept only with a file opened
    return FormRun(kForm, store, handlers);
}
