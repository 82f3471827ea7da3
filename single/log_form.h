#pragma once

// What the Log Sense and Log Select forms share on the command form
// pattern: the target's pick list place, the key legend's columns and the
// page-control box.

#include <cstdint>

#include "forms/screen_definition.h"
#include "single/command_form.h"
#include "single/log_page.h"

constexpr PickPlace kLogTargetPick = {18, 9};
constexpr LegendColumns kLogLegend = {12, 14, 24, 26};

constexpr FormItem LogPageControlBox(uint16_t id, uint16_t column, uint16_t row, Remembered remembered)
{
    return formbox(id, column, row, 20, kOneOfTwo, kLogPageControlTexts, remembered);
}
