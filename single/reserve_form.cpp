#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Reserve", 36);
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kTargetOnlyLabel}, {.items = kTargetOnlyLegend},
};
constexpr FormDefinition kForm = {kSections, "Reserve"};

} // namespace

uint16_t ReserveScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, {}, noDataReserve, adapter, store);
}
