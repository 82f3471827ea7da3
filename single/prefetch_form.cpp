#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("PreFetch", 36);
constexpr auto kItems = immedformitems({"PreFetchImmed", "PreFetchLength", "PreFetchLBA"});
constexpr FormSection kSections[] = {{.items = kCommandTarget}, {.items = kHeading}, {.items = kItems}};
constexpr FormDefinition kForm = {kSections, "PreFetch"};

} // namespace

uint16_t PreFetchScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, kImmedFormValues, noDataPreFetch, adapter, store);
}
