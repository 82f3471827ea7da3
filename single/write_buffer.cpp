#include "single/write_buffer.h"

#include <vector>

#include "report/result_report.h"
#include "scsi/builders.h"

uint16_t WriteBufferRun(AdapterHandle* adapter, const WriteBufferRequest& request)
{
    CommandStart();
    std::vector<uint8_t> data;
    if (!CommandBufferOf(data, request.length)) {
        return rcNoMemory;
    }
    uint16_t result = InputFileRead(request.file, request.fileType, data, colourWhite);
    if (result != rcOk) {
        return result;
    }
    const WriteBufferModeRow& mode = kWriteBufferModes[request.mode];
    ScsiStatus status;
    if (ScsiWriteBuffer(status, adapter, request.target, mode.cdbMode, mode.sendsBufferId ? request.bufferId : 0,
                        mode.sendsOffset ? request.offset : 0, request.length, data) != rcOk) {
        return ScsiStatusFirstReport(status, "Write Buffer");
    }
    return rcOk;
}
