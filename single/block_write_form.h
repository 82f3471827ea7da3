#pragma once

// What the forms of Write, Write and Verify and Write Same share on the
// command form pattern: the items of Write and of Write and Verify (the
// same but for the first box's label and the keys), the values they read
// into a BlockWriteRequest, and the run through BlockWriteRun.

#include <array>
#include <cstdint>
#include <span>

#include "forms/option_store.h"
#include "forms/screen_definition.h"
#include "scsi/adapter.h"
#include "single/block_write.h"
#include "single/command_form.h"
#include "utility/read_data.h"

constexpr uint16_t kBlockCheckBoxId = 0;   // FUA, Byte Check
constexpr uint16_t kBlockDpoBoxId = 1;
constexpr uint16_t kBlockFileTypeBoxId = 2;
constexpr uint16_t kBlockLengthId = 1;
constexpr uint16_t kBlockLbaId = 2;
constexpr uint16_t kBlockFileId = 3;

// The legend of the three forms.
constexpr LegendColumns kBlockWriteLegend = {28, 33, 44, 47};

struct BlockWriteKeys {
    const char* check;
    const char* dpo;
    const char* fileType;
    const char* length;
    const char* lba;
    const char* file;
};

// Write and Write and Verify: the target, the labels (the first box's
// given), the legend, the boxes and the fields, in ring order.
constexpr std::array<FormItem, 18> blockwriteitems(const char* checkLabel, BlockWriteKeys keys)
{
    const std::array<FormItem, 4> legend = commandlegend(10, kBlockWriteLegend);
    return {commandtarget(40, 6, {17, 7}),
            formtext(3, 28, 6, "Target ID", kPlain),
            formtext(4, 28, 9, checkLabel, kPlain),
            formtext(5, 28, 11, "DPO", kPlain),
            formtext(6, 28, 13, "Length", kPlain),
            formtext(7, 28, 15, "LBA", kPlain),
            formtext(8, 28, 17, "File Type", kPlain),
            formtext(9, 28, 19, "Input File", kPlain),
            legend[0],
            legend[1],
            legend[2],
            legend[3],
            formbox(kBlockCheckBoxId, 40, 9, 3, kOneOfTwo, kNoYesTexts, {.key = keys.check, .defaultValue = choiceYes}),
            formbox(kBlockDpoBoxId, 40, 11, 3, kOneOfTwo, kNoYesTexts, {.key = keys.dpo, .defaultValue = choiceYes}),
            DataFileTypeBox(kBlockFileTypeBoxId, 40, 17, {.key = keys.fileType, .defaultValue = dataFileZephalin}),
            formfield(kBlockLengthId, 40, 13, 7, 6, fieldNumeric, {.key = keys.length, .defaultValue = 255}),
            formfield(kBlockLbaId, 40, 15, 9, 8, fieldNumeric, {.key = keys.lba, .size = 4}),
            formfield(kBlockFileId, 40, 19, 31, 30, fieldText,
                      {.key = keys.file, .format = formatText, .defaultText = "input.in"})};
}

constexpr CommandValue<BlockWriteRequest> kBlockWriteValues[] = {
    commandnumber<&BlockWriteRequest::target>(kCommandTargetId),
    commandchoice<&BlockWriteRequest::check>(kBlockCheckBoxId),
    commandchoice<&BlockWriteRequest::dpo>(kBlockDpoBoxId),
    commandchoice<&BlockWriteRequest::fileType>(kBlockFileTypeBoxId),
    commandnumber<&BlockWriteRequest::length>(kBlockLengthId),
    commandnumber<&BlockWriteRequest::lba>(kBlockLbaId),
    commandtext<&BlockWriteRequest::file>(kBlockFileId),
};

uint16_t BlockWriteFormRun(const FormDefinition& definition, std::span<const CommandValue<BlockWriteRequest>> values,
                           BlockWriteCommand command, AdapterHandle* adapter, OptionStore& store);
