#pragma once

// The run every unit command form shares: built from its tables and the
// option store, the target field checked on F2 and picked on Enter, its
// values stored back when it is left.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "forms/remembered_values.h"
#include "forms/screen_definition.h"
#include "scsi/adapter.h"

constexpr uint16_t kUnitTargetFieldId = 0;
constexpr uint16_t kUnitHighestTarget = 15;

// What F2 did once the target was found good.
struct UnitAnswer {
    bool leave;         // false: the form is redrawn for another try
    uint16_t result;    // the form's answer when it leaves
};
using UnitExecute = UnitAnswer (*)(Screen& screen, AdapterHandle* adapter, uint8_t target);

struct UnitForm {
    const ScreenDefinition* definition;
    std::span<const RememberedField> fields;
    std::span<const RememberedBox> boxes;
    uint16_t leftResult;         // F3
    const char* buildFailure;    // printed on the console when the screen cannot be built; may be nullptr
    UnitExecute execute;
};

uint16_t UnitFormRun(const UnitForm& form, AdapterHandle* adapter, OptionStore& store);

// The box's current value, or -1 after "Internal Program Error." when it is missing.
int UnitBoxValue(Screen& screen, uint16_t id);
// The field's number when it is 0 to highest; otherwise the message is shown and -1 answered.
int UnitFieldChecked(Screen& screen, uint16_t id, int highest, const char* message);
// Hides the cursor and blanks the rows.
void UnitRowsBlank(std::initializer_list<int> rows);
// "Press a key to continue." on row 24 in 7 on 0, then one key.
void UnitKeyWait();
