#include "single/log_sense.h"

#include <algorithm>

#include "report/result_report.h"
#include "scsi/builders.h"
#include "utility/read_data.h"

LogSenseAnswer LogSenseRun(AdapterHandle* adapter, const LogSenseRequest& request)
{
    LogSenseAnswer answer;
    CommandStart();
    std::vector<uint8_t> buffer;
    if (!CommandBufferOf(buffer, request.length)) {
        answer.result = rcFailed;
        return answer;
    }
    ScsiStatus status;
    if (ScsiLogSense(status, adapter, request.target, kLogPageControlSent[request.pageControl],
                     static_cast<uint8_t>(request.page), static_cast<uint8_t>(request.pointer),
                     static_cast<uint16_t>(request.length), buffer, 0) != rcOk) {
        answer.result = ScsiStatusFirstReport(status, "LogSense");
        return answer;
    }
    buffer.resize(std::min<size_t>(status.transferred, buffer.size()));
    answer.page = std::move(buffer);
    answer.decoded = LogPageDecoded(request.page, answer.page);
    CommandFieldRowsBlank();
    answer.result = answer.decoded ? OutputTextWrite(request.file, LogPageFileText(answer.page))
                                   : DataOutputWrite(answer.page, request.file, dataFileZephalin, colourGrey);
    return answer;
}
