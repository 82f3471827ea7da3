#include "single/block_write_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Write and Verify", 36);
constexpr auto kItems = blockwriteitems("Byte Check", {"WriteVerifyBytChk", "WriteVerifyDPO", "WriteVerifyFileType",
                                                       "WriteVerifyLength", "WriteVerifyLBA", "WriteVerifyName"});
constexpr FormSection kSections[] = {{.items = std::span(kItems).first(1)},
                                     {.items = kHeading},
                                     {.items = std::span(kItems).subspan(1)}};
constexpr FormDefinition kForm = {kSections, "WriteVerify"};

} // namespace

uint16_t WriteVerifyScreen(AdapterHandle* adapter, OptionStore& store)
{
    return BlockWriteFormRun(kForm, kBlockWriteValues, blockWriteAndVerify, adapter, store);
}
