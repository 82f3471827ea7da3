#include "single/no_data_form.h"

uint16_t NoDataFormRun(const FormDefinition& definition, std::span<const CommandValue<NoDataRequest>> values,
                       NoDataCommand command, AdapterHandle* adapter, OptionStore& store)
{
    const NoDataRow& row = NoDataRowOf(command);
    const CommandForm<NoDataRequest> form{definition, values, row.limits,
                                          [&row](const CommandCall& call, const NoDataRequest& request) {
                                              return NoDataRun(call.adapter, call.target, row, request);
                                          }};
    return CommandFormRun(form, adapter, store);
}
