#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Rezero", 36);
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kTargetOnlyLabel}, {.items = kTargetOnlyLegend},
};
constexpr FormDefinition kForm = {kSections, "Rezero"};

} // namespace

uint16_t RezeroScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, {}, noDataRezeroUnit, adapter, store);
}
