#include "utility/unit_form.h"

#include "forms/display.h"
#include "forms/message_box.h"
#include "report/result_report.h"
#include "platform/console.h"

namespace {

constexpr int kPromptColumn = 28;

} // namespace

uint16_t UnitFormRun(const UnitForm& form, AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    handlers.execute = [&form, adapter](Screen& screen) {
        return form.execute(screen, adapter, static_cast<uint8_t>(formtarget(screen, kUnitTargetFieldId)));
    };
    handlers.leftResult = form.leftResult;
    handlers.buildFailure = form.buildFailure;
    return FormRun(*form.definition, store, handlers);
}

int UnitBoxValue(Screen& screen, uint16_t id)
{
    int32_t value = selectionboxvalue(screen, id);
    if (value < 0) {
        InternalErrorReport();
        return -1;
    }
    return value;
}

int64_t UnitFieldChecked(Screen& screen, uint16_t id, int64_t highest, const char* message)
{
    int64_t value = entryfieldwide(screen, id);
    if (value < 0 || value > highest) {
        messagebox(kErrorBox.foreground, kErrorBox.background, message);
        return -1;
    }
    return value;
}

void UnitRowsBlank(std::initializer_list<int> rows)
{
    ConsoleShowCursor(false);
    for (int row : rows) {
        lineclear(row);
    }
}

void UnitKeyWait()
{
    ConsoleSetForeground(kPlain.foreground);
    ConsoleSetBackground(kPlain.background);
    ConsoleMoveTo(kKeyLegendRow, kPromptColumn);
    ConsoleWrite("Press a key to continue.");
    ConsoleReadWholeKey();
}
