#include "single/block_write_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Write", 36);
constexpr auto kItems = blockwriteitems(
    "FUA", {"WriteFUA", "WriteDPO", "WriteFileType", "WriteLength", "WriteLBA", "WriteName"});
constexpr FormSection kSections[] = {{.items = std::span(kItems).first(1)},
                                     {.items = kHeading},
                                     {.items = std::span(kItems).subspan(1)}};
constexpr FormDefinition kForm = {kSections, "Write"};

} // namespace

uint16_t WriteScreen(AdapterHandle* adapter, OptionStore& store)
{
    return BlockWriteFormRun(kForm, kBlockWriteValues, blockWrite, adapter, store);
}
