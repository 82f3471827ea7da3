#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Release", 36);
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kTargetOnlyLabel}, {.items = kTargetOnlyLegend},
};
constexpr FormDefinition kForm = {kSections, "Release"};

} // namespace

uint16_t ReleaseScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, {}, noDataRelease, adapter, store);
}
