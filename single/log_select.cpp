#include "single/log_select.h"

#include <algorithm>
#include <vector>

#include "report/result_report.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "scsi/builders.h"
#include "scsi/debug_output.h"
#include "scsi/program_settings.h"

namespace {

// The page header and the parameter header before the value.
constexpr size_t kListHeader = 8;
constexpr size_t kDebugBytesPerLine = 16;

void headerfill(const LogSelectRequest& request, std::span<uint8_t> list)
{
    list[0] = static_cast<uint8_t>(request.page);
    WriteBe16(&list[2], static_cast<uint16_t>(request.length + kLogPageHeader));
    list[5] = static_cast<uint8_t>(request.pointer);
    list[7] = static_cast<uint8_t>(request.length);
}

// The list as debug mode shows it: a line end after every byte at an index
// that is a non-zero multiple of 16, so the first line holds 17 bytes.
void debugshow(std::span<const uint8_t> list)
{
    ConsolePrint("\n");
    DebugPrintBytes(list.first(std::min<size_t>(list.size(), 1)));
    DebugPrintBytes(list.subspan(std::min<size_t>(list.size(), 1)), kDebugBytesPerLine);
    DebugWaitKey();
}

} // namespace

uint16_t LogSelectRun(AdapterHandle* adapter, const LogSelectRequest& request)
{
    CommandStart();
    const bool reset = request.parameterReset == logSelectYes;
    std::vector<uint8_t> list;
    if (!CommandBufferOf(list, reset ? 0 : kListHeader + request.length)) {
        return rcNoMemory;
    }
    if (!reset) {
        headerfill(request, list);
        if (request.source == logSelectFile) {
            uint16_t read = InputFileRead(request.file, request.fileType, std::span(list).subspan(kListHeader));
            if (read != rcOk) {
                return read;
            }
        }
    }
    if (Settings().debugMode != 0) {
        debugshow(list);
    }
    ScsiStatus status;
    if (ScsiLogSelect(status, adapter, request.target, kLogPageControlSent[request.pageControl],
                      static_cast<uint8_t>(request.parameterReset), static_cast<uint8_t>(request.savePage),
                      static_cast<uint16_t>(list.size()), list) != rcOk) {
        return ScsiStatusFirstReport(status, "Log Select");
    }
    CommandFieldRowsBlank();
    return rcOk;
}
