#pragma once

// The run every unit command form shares, on the form runner: built from
// its tables and the option store, the target field checked on F2 and
// picked on Enter, its values stored back when it is left.

#include <cstdint>
#include <initializer_list>

#include "forms/colour_names.h"
#include "forms/form_run.h"
#include "forms/screen_definition.h"
#include "scsi/adapter.h"

constexpr uint16_t kUnitTargetFieldId = 0;

// The target field every unit form has first: "TargetID", the pick list at column 17, row 9.
constexpr FormItem kUnitTargetField =
    formfield(kUnitTargetFieldId, 40, 8, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, {17, 9});

// The key legend every unit form ends with: text items first to first + 3.
template <uint16_t First>
constexpr FormItem kUnitLegend[] = {
    formtext(First, 12, kKeyLegendRow, "F2", kHeading),
    formtext(First + 1, 14, kKeyLegendRow, " Execute", kPlain),
    formtext(First + 2, 24, kKeyLegendRow, "F3", kHeading),
    formtext(First + 3, 26, kKeyLegendRow, " Exit", kPlain),
};

// Sent once the target is good. A form that does not leave is drawn again for another try.
using UnitExecute = FormAnswer (*)(Screen& screen, AdapterHandle* adapter, uint8_t target);

struct UnitForm {
    const FormDefinition* definition;
    uint16_t leftResult;         // F3
    const char* buildFailure;    // printed on the console when the screen cannot be built; may be nullptr
    UnitExecute execute;
};

uint16_t UnitFormRun(const UnitForm& form, AdapterHandle* adapter, OptionStore& store);

constexpr FormAnswer UnitLeave(uint16_t result) { return {formLeave, result}; }
constexpr FormAnswer UnitRetry() { return {formRedraw, rcFailed}; }

// The box's current value, or -1 after "Internal Program Error." when it is missing.
int UnitBoxValue(Screen& screen, uint16_t id);
// The field's number when it is 0 to highest; otherwise the message is shown and -1 answered.
int64_t UnitFieldChecked(Screen& screen, uint16_t id, int64_t highest, const char* message);
// Hides the cursor and blanks the rows.
void UnitRowsBlank(std::initializer_list<int> rows);
// "Press a key to continue." on row 24 in 7 on 0, then one whole key.
void UnitKeyWait();
