/*
 * Ties a form's definition and value table to the write command its caller picks; the limits, the
 * F2 sequence and the call of BlockWriteRun are the same for each such form.
 */
#include "single/block_write_form.h"

uint16_t BlockWriteFormRun(const FormDefinition& definition, std::span<const CommandValue<BlockWriteRequest>> values,
                           BlockWriteCommand command, AdapterHandle* adapter, OptionStore& store)
{
    const CommandForm<BlockWriteRequest> form{definition, values, kBlockWriteLimits,
                                              [command](const CommandCall& call, const BlockWriteRequest& request) {
                                                  return BlockWriteRun(call.adapter, command, request);
                                              }};
    return CommandFormRun(form, adapter, store);
}
