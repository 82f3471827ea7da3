#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Synchronize Cache", 31, 30);
constexpr auto kInputs = immedforminputs({"SyncCacheImmed", "SyncCacheLength", "SyncCacheLBA"});
constexpr FormSection kSections[] = {
    {.items = kCommandTarget},    {.items = kHeading}, {.items = kImmedFormLabels},
    {.items = kImmedFormLegend}, {.items = kInputs},
};
constexpr FormDefinition kForm = {kSections, "SyncCache"};

} // namespace

uint16_t SyncCacheScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, kImmedFormValues, noDataSynchronizeCache, adapter, store);
}
