#include "forms/result_report.h"

#include <string>

#include "forms/display.h"
#include "forms/message_box.h"
#include "forms/screen.h"
#include "platform/aspi/srb.h"
#include "platform/console.h"

namespace {

constexpr int kErrorForeground = 7;
constexpr int kErrorBackground = 4;
constexpr int kBarRow = 21;
constexpr int kBarColumn = 5;
constexpr int kBarWidth = 70;
constexpr size_t kReportLimit = 200;

int errorbox(std::string_view text, const ScsiStatus* sense = nullptr)
{
    return messagebox(kErrorForeground, kErrorBackground, text, sense ? &sense->sense : nullptr);
}

bool ischeckcondition(const ScsiStatus& status)
{
    return status.completion == srbDoneWithError && status.targetStatus == targetCheckCondition;
}

} // namespace

int ScsiErrorReport(const ScsiStatus& status, std::string_view operation)
{
    if (ischeckcondition(status)) {
        std::string text = "Check condition received on " + std::string(operation) + ".\n";
        return errorbox(std::string_view(text).substr(0, kReportLimit), &status);
    }
    std::string text = "SCSI BUS/Controller Error during " + std::string(operation) + ".\n";
    return errorbox(std::string_view(text).substr(0, kReportLimit));
}

void StatusMessageShow(std::string_view text)
{
    bool monochrome = screenmonochrome();
    areafill(monochrome ? 0 : 7, monochrome ? 1 : 2, kBarColumn, kBarRow, kBarWidth, 1);
    ConsoleMoveTo(kBarRow, (kConsoleColumns - static_cast<int>(text.size())) / 2);
    ConsoleWrite(text);
}

ResultCode ScsiStatusFirstReport(const ScsiStatus& status, std::string_view operation)
{
    if (status.targetStatus == targetCheckCondition) {
        ScsiErrorReport(status, operation);
        return rcCommandError;
    }
    errorbox("SCSI Bus or Controller Error");
    return rcFailed;
}

ResultCode OutOfMemoryReport()
{
    errorbox("Out of memory.");
    return rcNoMemory;
}

ResultCode InternalErrorReport()
{
    errorbox("Internal Program Error.");
    return rcFailed;
}
