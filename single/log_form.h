#pragma once

// What the Log Sense and Log Select forms share: the target field (its pick
// list at column 18, row 9), the page-control box, a field's number.
// Both end with the unit forms' key legend (kUnitLegend).

#include <cstdint>

#include "forms/screen_definition.h"
#include "single/log_page.h"
#include "utility/unit_form.h"

constexpr FormItem LogTargetField(uint16_t column, uint16_t row)
{
    return formfield(kUnitTargetFieldId, column, row, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, {18, 9});
}

constexpr FormItem LogPageControlBox(uint16_t id, uint16_t column, uint16_t row, Remembered remembered)
{
    return formbox(id, column, row, 20, kOneOfTwo, kLogPageControlTexts, remembered);
}

// A numeric field's number as a request takes it (never above 32 bits).
inline uint32_t LogFieldNumber(Screen& screen, uint16_t id)
{
    return static_cast<uint32_t>(entryfieldnumber(screen, id));
}
