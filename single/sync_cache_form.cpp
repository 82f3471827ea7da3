#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Synchronize Cache", 31, 30);
constexpr auto kItems = immedformitems({"SyncCacheImmed", "SyncCacheLength", "SyncCacheLBA"});
constexpr FormSection kSections[] = {{.items = kCommandTarget}, {.items = kHeading}, {.items = kItems}};
constexpr FormDefinition kForm = {kSections, "SyncCache"};

} // namespace

uint16_t SyncCacheScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, kImmedFormValues, noDataSynchronizeCache, adapter, store);
}
