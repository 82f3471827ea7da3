/*
 * Reads one form item into a CommandItemValue, telling an item that is missing or without a value
 * (an internal error) from a number set too high (refused under the item's label).
 */
#include "single/command_form.h"

#include "forms/message_box.h"
#include "forms/screen_labels.h"
#include "report/result_report.h"

CommandRead CommandItemRead(Screen& screen, CommandValueKind kind, uint16_t id, uint64_t highest,
                            CommandItemValue& value)
{
    Item* item = itemfind(screen, id, kind == valueChoice ? itemSelectionBox : itemEntryField);
    if (item == nullptr) {
        InternalErrorReport();
        return commandReadMissing;
    }
    if (kind == valueText) {
        value.text = entryfieldtext(screen, id);
        return commandReadOk;
    }
    const int64_t number = kind == valueChoice ? selectionboxvalue(screen, id) : entryfieldwide(screen, id);
    // Tested while still signed: cast first, a negative answer would become a huge number and
    // reach the limit check as if the operator had typed it.
    if (number < 0) {
        InternalErrorReport();
        return commandReadMissing;
    }
    value.number = static_cast<uint64_t>(number);
    if (value.number > highest) {
        failurebox("Invalid " + itemlabel(screen, *item));
        return commandReadRefused;
    }
    return commandReadOk;
}
