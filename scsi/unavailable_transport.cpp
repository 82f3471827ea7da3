#include "scsi/unavailable_transport.h"

#include "platform/aspi/srb.h"
#include "platform/result_code.h"

uint16_t TransportUnavailable(ScsiStatus& status)
{
    status.completion = srbInvalidRequest;
    status.hostStatus = hostOk;
    status.targetStatus = targetGood;
    status.sense.fill(0);
    status.transferred = 0;
    return rcCommandError;
}
