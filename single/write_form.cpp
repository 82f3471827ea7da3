#include "single/block_write_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Write", 36);
constexpr auto kLabels = blockwritelabels("FUA");
constexpr auto kInputs = blockwriteinputs({"WriteFUA", "WriteDPO", "WriteFileType", "WriteLength", "WriteLBA", "WriteName"});
constexpr FormSection kSections[] = {
    {.items = kBlockWriteTarget},       {.items = kHeading}, {.items = kLabels},
    {.items = kBlockWriteLegendItems}, {.items = kInputs},
};
constexpr FormDefinition kForm = {kSections, "Write"};

} // namespace

uint16_t WriteScreen(AdapterHandle* adapter, OptionStore& store)
{
    return BlockWriteFormRun(kForm, kBlockWriteValues, blockWrite, adapter, store);
}
