#include "single/block_write_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Write and Verify", 36);
constexpr auto kLabels = blockwritelabels("Byte Check");
constexpr auto kInputs = blockwriteinputs({"WriteVerifyBytChk", "WriteVerifyDPO", "WriteVerifyFileType",
                                                   "WriteVerifyLength", "WriteVerifyLBA", "WriteVerifyName"});
constexpr FormSection kSections[] = {
    {.items = kBlockWriteTarget},       {.items = kHeading}, {.items = kLabels},
    {.items = kBlockWriteLegendItems}, {.items = kInputs},
};
constexpr FormDefinition kForm = {kSections, "WriteVerify"};

} // namespace

uint16_t WriteVerifyScreen(AdapterHandle* adapter, OptionStore& store)
{
    return BlockWriteFormRun(kForm, kBlockWriteValues, blockWriteAndVerify, adapter, store);
}
