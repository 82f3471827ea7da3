#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Single Device Reset", 31);
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kTargetOnlyLabel}, {.items = kTargetOnlyLegend},
};
constexpr FormDefinition kForm = {kSections, "Device Reset"};

} // namespace

uint16_t ResetDeviceScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, {}, noDataResetDevice, adapter, store);
}
