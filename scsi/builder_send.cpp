#include "scsi/builder_send.h"

#include "platform/result_code.h"

uint16_t BuilderResult(uint16_t executed, ScsiStatus& status, ResultRule rule)
{
    if (executed != rcOk && executed != rcCommandError) {
        return rcFailed;
    }
    if (rule == resultUnderrunAccepted && executed == rcCommandError && status.completion == srbDoneWithError &&
        status.hostStatus == hostDataOverUnderrun && status.targetStatus == targetGood) {
        return rcOk;
    }
    if (rule == resultConditionMetAccepted && status.targetStatus == targetConditionMet) {
        status.completion = srbDone;
        return rcOk;
    }
    return executed;
}

uint16_t BuilderStart(ScsiCommand& command, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                      std::span<const uint8_t> cdb, DirectionCode direction, uint32_t transferLength,
                      std::span<uint8_t> buffer, ResultRule rule)
{
    command.rule = rule;
    uint8_t* data = nullptr;
    if (direction != directionNone) {
        if (transferLength > buffer.size()) {
            command.answer = rcFailed;
            return command.answer;
        }
        data = buffer.data();
    }
    const uint16_t started = ScsiExecuteStart(command.execution, status, adapter, target,
                                              static_cast<uint8_t>(cdb.size()), cdb.data(), direction,
                                              transferLength, data);
    command.answer = started == rcPending ? started : BuilderResult(started, status, rule);
    return command.answer;
}

uint16_t BuilderComplete(ScsiCommand& command, ScsiStatus& status)
{
    if (command.answer == rcPending) {
        const uint16_t executed = ScsiExecuteFinish(command.execution, status);
        if (executed != rcPending) {
            command.answer = BuilderResult(executed, status, command.rule);
        }
    }
    return command.answer;
}

uint16_t BuilderWait(ScsiCommand& command, ScsiStatus& status)
{
    if (command.answer == rcPending) {
        ScsiExecuteWait(command.execution);
    }
    return BuilderComplete(command, status);
}

uint16_t BuilderSend(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, std::span<const uint8_t> cdb,
                     DirectionCode direction, uint32_t transferLength, std::span<uint8_t> buffer, ResultRule rule)
{
    ScsiCommand command;
    BuilderStart(command, status, adapter, target, cdb, direction, transferLength, buffer, rule);
    return BuilderWait(command, status);
}
