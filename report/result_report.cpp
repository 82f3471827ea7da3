#include "report/result_report.h"

#include <string>

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/message_box.h"
#include "forms/screen.h"
#include "platform/console.h"
#include "scsi/scsi_status.h"
#include "scsi/sense_names.h"

namespace {

constexpr int kBarColumn = 5;
constexpr int kBarWidth = 70;
constexpr size_t kReportLimit = 200;

bool ischeckcondition(const ScsiStatus& status)
{
    return status.completion == srbDoneWithError && status.targetStatus == targetCheckCondition;
}

} // namespace

int ScsiErrorReport(const ScsiStatus& status, std::string_view operation)
{
    if (ischeckcondition(status)) {
        std::string text = "Check condition received on " + std::string(operation) + ".\n";
        return failurebox(std::string_view(text).substr(0, kReportLimit), &status.sense, SenseDescription(status.sense));
    }
    std::string text = "SCSI BUS/Controller Error during " + std::string(operation) + ".\n";
    return failurebox(std::string_view(text).substr(0, kReportLimit));
}

void StatusMessageShow(std::string_view text)
{
    bool monochrome = screenmonochrome();
    areafill(monochrome ? colourBlack : colourGrey, monochrome ? colourBlue : colourGreen, kBarColumn, kStatusBarRow, kBarWidth, 1);
    ConsoleMoveTo(kStatusBarRow, (kConsoleColumns - static_cast<int>(text.size())) / 2);
    ConsoleWrite(text);
}

ResultCode ScsiStatusFirstReport(const ScsiStatus& status, std::string_view operation)
{
    if (status.targetStatus == targetCheckCondition) {
        ScsiErrorReport(status, operation);
        return rcCommandError;
    }
    failurebox("SCSI Bus or Controller Error");
    return rcFailed;
}

ResultCode OutOfMemoryReport()
{
    failurebox("Out of memory.");
    return rcNoMemory;
}

ResultCode InternalErrorReport()
{
    failurebox("Internal Program Error.");
    return rcFailed;
}
