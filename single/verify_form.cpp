#include "single/no_data_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Verify", 36);
constexpr FormItem kLabels[] = {
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "Length", kPlain),
    formtext(5, 30, 13, "LBA", kPlain),
};
constexpr auto kLegend = commandlegend(6, kLegendWide);
constexpr FormItem kFields[] = {
    formfield(kNoDataLengthId, 40, 11, 7, 6, fieldNumeric, {.key = "VerifyLength", .defaultValue = 255}),
    formfield(kNoDataLbaId, 40, 13, 9, 8, fieldNumeric, {.key = "VerifyLBA", .size = 4}),
};
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kLabels}, {.items = kLegend}, {.items = kFields},
};
constexpr FormDefinition kForm = {kSections, "Verify"};

constexpr CommandValue<NoDataRequest> kValues[] = {
    commandnumber<&NoDataRequest::length>(kNoDataLengthId),
    commandnumber<&NoDataRequest::lba>(kNoDataLbaId),
};

} // namespace

uint16_t VerifyScreen(AdapterHandle* adapter, OptionStore& store)
{
    return NoDataFormRun(kForm, kValues, noDataVerify, adapter, store);
}
