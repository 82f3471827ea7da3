#pragma once

// What the Read Long and Write Long forms share: their items after the
// heading (the same but for the keys and the file's default) and the values
// they read into a LongBlockRequest.

#include <array>
#include <cstdint>

#include "forms/screen_definition.h"
#include "single/command_form.h"
#include "single/long_block.h"
#include "utility/read_data.h"

constexpr uint16_t kLongFileTypeBoxId = 0;
constexpr uint16_t kLongLbaId = 1;
constexpr uint16_t kLongFileId = 2;

struct LongBlockKeys {
    const char* lba;
    const char* fileType;
    const char* file;
    const char* defaultFile;
};

// After the heading: the labels, the legend, the box and the fields, in ring order.
constexpr std::array<FormItem, 11> longblockitems(LongBlockKeys keys)
{
    const std::array<FormItem, 4> legend = commandlegend(7, kLegendWide);
    return {formtext(3, 30, 8, "Target ID", kPlain),
            formtext(4, 30, 11, "LBA", kPlain),
            formtext(5, 30, 13, "File Type", kPlain),
            formtext(6, 30, 15, "File Name", kPlain),
            legend[0],
            legend[1],
            legend[2],
            legend[3],
            DataFileTypeBox(kLongFileTypeBoxId, 40, 13, {.key = keys.fileType, .defaultValue = dataFileZephalin}),
            formfield(kLongLbaId, 40, 11, 11, 10, fieldNumeric, {.key = keys.lba, .size = 4, .format = formatUnsigned}),
            formfield(kLongFileId, 40, 15, 31, 30, fieldText,
                      {.key = keys.file, .format = formatText, .defaultText = keys.defaultFile})};
}

constexpr CommandValue<LongBlockRequest> kLongBlockValues[] = {
    commandchoice<&LongBlockRequest::fileType>(kLongFileTypeBoxId),
    commandnumber<&LongBlockRequest::lba>(kLongLbaId),
    commandtext<&LongBlockRequest::file>(kLongFileId),
};
