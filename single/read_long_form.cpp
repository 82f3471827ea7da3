#include <vector>

#include "single/long_block_form.h"
#include "single/single_forms.h"

namespace {

constexpr auto kHeading = commandheading("Read Long", 36);
constexpr auto kItems = longblockitems({"ReadLongLBA", "ReadLongFileType", "ReadLongName", "OUTPUT.OUT"});
constexpr FormSection kSections[] = {{.items = kCommandTarget}, {.items = kHeading}, {.items = kItems}};
constexpr FormDefinition kForm = {kSections, "ReadLong"};

} // namespace

uint16_t ReadLongScreen(const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    const CommandForm<LongBlockRequest> form{
        kForm, kLongBlockValues, {}, [&table](const CommandCall& call, const LongBlockRequest& request) {
            std::vector<uint8_t> block;
            const uint16_t result = ReadLongRun(call.adapter, table[call.target], request, block);
            return result == rcOk ? ReadDataShowAndSave(block, request.file, request.fileType) : result;
        }};
    return CommandFormRun(form, adapter, store);
}
