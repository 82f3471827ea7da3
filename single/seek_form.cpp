#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr uint16_t kSeekLbaId = 1;

constexpr auto kHeading = commandheading("Seek", 36);
constexpr FormItem kLabels[] = {
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 12, "LBA", kPlain),
};
constexpr auto kLegend = commandlegend(5, kLegendNarrow);
constexpr FormItem kFields[] = {formfield(kSeekLbaId, 40, 12, 9, 8, fieldNumeric, {.key = "SeekLBA", .size = 4})};
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kLabels}, {.items = kLegend}, {.items = kFields},
};
constexpr FormDefinition kForm = {kSections, "Seek"};

constexpr CommandValue<NoDataRequest> kValues[] = {commandnumber<&NoDataRequest::lba>(kSeekLbaId)};

} // namespace

uint16_t SeekScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, kValues, noDataSeek, adapter, store);
}
