#include "modepages/mode_file_screen.h"

#include <memory>
#include <string>

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/event.h"
#include "forms/message_box.h"
#include "forms/screen_definition.h"
#include "modepages/mode_file.h"
#include "report/result_report.h"

namespace {

constexpr uint16_t kInputFieldId = 1001;
constexpr uint16_t kOutputFieldId = 1002;
constexpr Remembered kFileName = {.key = "FileName", .format = formatText, .defaultText = "MODEFILE.DAT"};

constexpr FormItem kInputItems[] = {
    formfield(kInputFieldId, 30, 20, 21, 20, fieldText, kFileName),
    formtext(0, 16, 20, "Input File", kPlain),
    formtext(1, 16, 22, "Press Enter to continue.", kPlain),
};
constexpr FormItem kOutputItems[] = {
    formfield(kOutputFieldId, 30, 20, 21, 20, fieldText, kFileName),
    formtext(0, 16, 20, "Output File", kPlain),
    formtext(1, 16, 22, "Press Enter to continue.", kPlain),
};
constexpr FormSection kInputSections[] = {{.items = kInputItems}};
constexpr FormSection kOutputSections[] = {{.items = kOutputItems}};
constexpr FormDefinition kInputForm = {kInputSections, "Generic Page"};
constexpr FormDefinition kOutputForm = {kOutputSections, "Generic Page"};

constexpr ColourPair kFileErrorColours = {colourWhite, colourRed};
// The rows of the name screen, blanked under it so that no byte field shows through.
constexpr int kNameFirstRow = 20;
constexpr int kNameLastRow = 22;

} // namespace

bool ModeFileExchange(OptionStore& store, ModeSensed& held, ModeFileWay way)
{
    const FormDefinition& form = way == modeFileIn ? kInputForm : kOutputForm;
    const uint16_t fieldId = way == modeFileIn ? kInputFieldId : kOutputFieldId;
    std::unique_ptr<Screen> screen = screenbuild(form, &store);
    if (screen == nullptr) {
        OutOfMemoryReport();
        return false;
    }
    for (int row = kNameFirstRow; row <= kNameLastRow; ++row)
        lineclear(row);
    screendraw(*screen, false);
    // Any key that leaves the field takes the name.
    EventRecord event;
    screengetevent(event, *screen);
    const std::string path = entryfieldtext(*screen, fieldId);
    ModeResult result = way == modeFileIn ? ModeFileLoad(path, held) : ModeFileSave(path, held);
    if (result != modeOk) {
        messagebox(kFileErrorColours.foreground, kFileErrorColours.background, ModeResultText(result));
        return false;
    }
    screensave(store, *screen, form);
    return true;
}
