#include "scsi/builder_send.h"

#include "platform/result_code.h"
#include "scsi/execute.h"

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

uint16_t BuilderSend(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, std::span<const uint8_t> cdb,
                     DirectionCode direction, uint32_t transferLength, std::span<uint8_t> buffer, ResultRule rule)
{
    uint8_t* data = nullptr;
    if (direction != directionNone) {
        if (transferLength > buffer.size()) {
            return rcFailed;
        }
        data = buffer.data();
    }
    const uint16_t executed = ScsiExecute(status, adapter, target, static_cast<uint8_t>(cdb.size()), cdb.data(),
                                          direction, transferLength, data);
    return BuilderResult(executed, status, rule);
}
