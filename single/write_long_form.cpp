#include "single/long_block_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Write Long", 36);
constexpr auto kItems = longblockitems({"WriteLongLBA", "WriteLongFileType", "WriteLongName", "input.in"});
constexpr FormSection kSections[] = {{.items = kCommandTarget}, {.items = kHeading}, {.items = kItems}};
constexpr FormDefinition kForm = {kSections, "WriteLong"};

} // namespace

uint16_t WriteLongScreen(const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    const CommandForm<LongBlockRequest> form{
        kForm, kLongBlockValues, {}, [&table](const CommandCall& call, const LongBlockRequest& request) {
            return WriteLongRun(call.adapter, table[call.target], request);
        }};
    return CommandFormRun(form, adapter, store);
}
