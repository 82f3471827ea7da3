#include "single/block_write_form.h"
#include "single/single_forms.h"

namespace {

constexpr uint16_t kFileTypeBoxId = 0;

constexpr auto kHeading = commandheading("Write Same", 36);
constexpr FormItem kLabels[] = {
    formtext(3, 28, 8, "Target ID", kPlain),  formtext(4, 28, 11, "Length", kPlain),
    formtext(5, 28, 13, "LBA", kPlain),       formtext(6, 28, 15, "File Type", kPlain),
    formtext(7, 28, 17, "Input File", kPlain),
};
constexpr auto kLegend = commandlegend(8, kBlockWriteLegend);
constexpr FormItem kInputs[] = {
    DataFileTypeBox(kFileTypeBoxId, 40, 15, {.key = "WriteSameFileType", .defaultValue = dataFileZephalin}),
    formfield(kBlockLengthId, 40, 11, 7, 6, fieldNumeric, {.key = "WriteSameLength", .defaultValue = 255}),
    formfield(kBlockLbaId, 40, 13, 9, 8, fieldNumeric, {.key = "WriteSameLBA", .size = 4}),
    formfield(kBlockFileId, 40, 17, 31, 30, fieldText,
              {.key = "WriteSameName", .format = formatText, .defaultText = "input.in"}),
};
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kLabels}, {.items = kLegend}, {.items = kInputs},
};
constexpr FormDefinition kForm = {kSections, "WriteSame"};

constexpr CommandValue<BlockWriteRequest> kValues[] = {
    commandnumber<&BlockWriteRequest::target>(kCommandTargetId),
    commandchoice<&BlockWriteRequest::fileType>(kFileTypeBoxId),
    commandnumber<&BlockWriteRequest::length>(kBlockLengthId),
    commandnumber<&BlockWriteRequest::lba>(kBlockLbaId),
    commandtext<&BlockWriteRequest::file>(kBlockFileId),
};

} // namespace

uint16_t WriteSameScreen(AdapterHandle* adapter, OptionStore& store)
{
    return BlockWriteFormRun(kForm, kValues, blockWriteSame, adapter, store);
}
