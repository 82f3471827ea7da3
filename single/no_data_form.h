#pragma once

// The forms of the eight commands without data on the command form
// pattern: their values read into a NoDataRequest, checked against the
// command's limits and sent by NoDataRun.

#include <array>
#include <cstdint>
#include <span>

#include "forms/option_store.h"
#include "forms/screen_definition.h"
#include "scsi/adapter.h"
#include "single/command_form.h"
#include "single/no_data_commands.h"

uint16_t NoDataFormRun(const FormDefinition& definition, std::span<const CommandValue<NoDataRequest>> values,
                       NoDataCommand command, AdapterHandle* adapter, OptionStore& store);

// After the heading of a form with the target alone: its label and the key legend.
constexpr FormItem kTargetOnlyLabel[] = {formtext(3, 30, 8, "Target ID", kPlain)};
constexpr auto kTargetOnlyLegend = commandlegend(4, kLegendNarrow);

// Pre-Fetch and Synchronize Cache after their heading: the labels, the key
// legend, the Immed box and the Length and LBA fields, under their keys.
struct ImmedFormKeys {
    const char* immed;
    const char* length;
    const char* lba;
};
constexpr uint16_t kImmedBoxId = 0;
constexpr uint16_t kNoDataLengthId = 1;
constexpr uint16_t kNoDataLbaId = 2;

constexpr std::array<FormItem, 11> immedformitems(ImmedFormKeys keys)
{
    const std::array<FormItem, 4> legend = commandlegend(7, kLegendWide);
    return {formtext(3, 30, 8, "Target ID", kPlain),
            formtext(4, 30, 11, "Immed", kPlain),
            formtext(5, 30, 13, "Length", kPlain),
            formtext(6, 30, 15, "LBA", kPlain),
            legend[0],
            legend[1],
            legend[2],
            legend[3],
            formbox(kImmedBoxId, 40, 11, 3, kOneOfTwo, kImmedTexts, {.key = keys.immed, .defaultValue = immedNo}),
            formfield(kNoDataLengthId, 40, 13, 7, 6, fieldNumeric, {.key = keys.length, .defaultValue = 255}),
            formfield(kNoDataLbaId, 40, 15, 9, 8, fieldNumeric, {.key = keys.lba, .size = 4})};
}

constexpr CommandValue<NoDataRequest> kImmedFormValues[] = {
    commandchoice<&NoDataRequest::immed>(kImmedBoxId),
    commandnumber<&NoDataRequest::length>(kNoDataLengthId),
    commandnumber<&NoDataRequest::lba>(kNoDataLbaId),
};
