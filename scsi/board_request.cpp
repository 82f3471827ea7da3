#include "scsi/board_request.h"

#include "platform/aspi/bus_manager.h"

int64_t BoardWaitMilliseconds(uint8_t operationCode)
{
    return BusRequestTimeout(BusTimeouts{}, deviceExecute, operationCode);
}

BoardDeadline BoardDeadline::After(int64_t milliseconds)
{
    return BoardDeadline(ClockMonotonicMilliseconds() + milliseconds);
}

void BoardStatusSet(ScsiStatus& status, uint16_t completion, uint16_t hostStatus, uint16_t targetStatus)
{
    status.completion = completion;
    status.hostStatus = hostStatus;
    status.targetStatus = targetStatus;
    status.sense.fill(0);
}

bool BoardCdbLengthKnown(uint8_t cdbLength) { return cdbLength == 6 || cdbLength == 10 || cdbLength == 12; }
