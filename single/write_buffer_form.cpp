#include "single/command_form.h"
#include "single/single_forms.h"
#include "single/write_buffer.h"
#include "utility/read_data.h"

namespace {

constexpr uint16_t kModeBoxId = 0;
constexpr uint16_t kFileTypeBoxId = 1;
constexpr uint16_t kOffsetFieldId = 1;
constexpr uint16_t kLengthFieldId = 2;
constexpr uint16_t kBufferIdFieldId = 3;
constexpr uint16_t kFileFieldId = 4;

constexpr BoxLayout kModeLayout = {3, 2, 2, 3};

constexpr auto kHeading = commandheading("Write Buffer", 36);
constexpr FormItem kLabels[] = {
    formtext(3, 29, 8, "Target ID", kPlain),  formtext(4, 29, 10, "Mode", kPlain),
    formtext(5, 29, 13, "Offset", kPlain),    formtext(6, 29, 15, "Length", kPlain),
    formtext(7, 29, 17, "Buffer ID", kPlain), formtext(8, 29, 19, "File Type", kPlain),
    formtext(9, 29, 21, "Input File", kPlain),
};
constexpr auto kLegend = commandlegend(10, {12, 14, 24, 26}, true);
constexpr FormItem kInputs[] = {
    formbox(kModeBoxId, 40, 10, 6, kModeLayout, kWriteBufferModeTexts, {.key = "WrBufMode"}),
    DataFileTypeBox(kFileTypeBoxId, 40, 19, {.key = "WrBufFileType", .defaultValue = dataFileZephalin}),
    formfield(kOffsetFieldId, 40, 13, 9, 8, fieldNumeric, {.key = "WrBufOffset", .size = 4}),
    formfield(kLengthFieldId, 40, 15, 9, 8, fieldNumeric, {.key = "WrBufLength", .size = 4, .defaultValue = 256}),
    formfield(kBufferIdFieldId, 40, 17, 5, 4, fieldNumeric, {.key = "WrBufId"}),
    formfield(kFileFieldId, 40, 21, 31, 30, fieldText,
              {.key = "WrBufName", .format = formatText, .defaultText = "OUTPUT.OUT"}),
};
constexpr FormSection kSections[] = {
    {.items = kCommandTarget}, {.items = kHeading}, {.items = kLabels}, {.items = kLegend}, {.items = kInputs},
};
constexpr FormDefinition kForm = {kSections, "WrBuf"};

constexpr CommandValue<WriteBufferRequest> kValues[] = {
    commandnumber<&WriteBufferRequest::target>(kCommandTargetId),
    commandchoice<&WriteBufferRequest::mode>(kModeBoxId),
    commandchoice<&WriteBufferRequest::fileType>(kFileTypeBoxId),
    commandnumber<&WriteBufferRequest::offset>(kOffsetFieldId),
    commandnumber<&WriteBufferRequest::length>(kLengthFieldId),
    commandnumber<&WriteBufferRequest::bufferId>(kBufferIdFieldId),
    commandtext<&WriteBufferRequest::file>(kFileFieldId),
};

} // namespace

uint16_t WriteBufferScreen(AdapterHandle* adapter, OptionStore& store)
{
    const CommandForm<WriteBufferRequest> form{kForm, kValues, kWriteBufferLimits,
                                               [](const CommandCall& call, const WriteBufferRequest& request) {
                                                   return WriteBufferRun(call.adapter, request);
                                               }};
    return CommandFormRun(form, adapter, store);
}
