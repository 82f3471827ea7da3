#include "utility/error_log_marker.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/dos_format.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr uint16_t kVendorMode = 1;
constexpr uint16_t kMarkerBuffer = 0xF6;
constexpr int kCenturyYears = 100;

} // namespace

ErrorLogMarkerBytes ErrorLogMarkerOf(ErrorLogFormat format, std::string_view text)
{
    ErrorLogMarkerBytes marker{};
    std::string source(text.substr(0, text.find('\0')));
    if (format == errorLogDateTime) {
        CalendarTime now = ClockCalendarNow();
        source = DosFormat("%02d/%02d/%02d %02d:%02d  ", now.month, now.day, now.year % kCenturyYears, now.hour,
                           now.minute);
    }
    std::copy_n(source.begin(), std::min(source.size(), marker.size()), marker.begin());
    return marker;
}

uint16_t ErrorLogMarkerSend(AdapterHandle* adapter, uint8_t target, const ErrorLogMarkerBytes& marker)
{
    ErrorLogMarkerBytes data = marker;
    ScsiStatus status;
    if (ScsiWriteBuffer(status, adapter, target, kVendorMode, kMarkerBuffer, 0, kErrorLogMarkerBytes, data) == rcOk)
        return rcOk;
    return ScsiStatusFirstReport(status, "Mark Error Log");
}
