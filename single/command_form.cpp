#include "single/command_form.h"

#include "report/result_report.h"

bool CommandItemRead(Screen& screen, CommandValueKind kind, uint16_t id, CommandItemValue& value)
{
    if (kind == valueText) {
        const char* text = entryfieldtext(screen, id);
        if (text == nullptr) {
            InternalErrorReport();
            return false;
        }
        value.text = text;
        return true;
    }
    const int64_t number = kind == valueChoice ? selectionboxvalue(screen, id) : entryfieldwide(screen, id);
    if (number < 0) {
        InternalErrorReport();
        return false;
    }
    value.number = static_cast<uint32_t>(number);
    return true;
}
