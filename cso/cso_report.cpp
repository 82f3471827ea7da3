/*
 * Turns the status of a failed command into texts, log entries, screen counters and a verdict on
 * the target. The host, completion and target codes are looked up in small tables, and the sense
 * data is judged on its own when there is a check condition. Each stage can only raise the
 * verdict, while the target's up and active flags are changed alongside it. The run loops later
 * read those flags to choose between an operation, a restart and leaving the target out.
 */
#include "cso/cso_report.h"

#include <algorithm>

#include "cso/cso_run_screen.h"
#include "platform/dos_format.h"
#include "platform/scsi_opcodes.h"
#include "scsi/scsi_status.h"

namespace {

constexpr uint16_t kHostTransportFailure = 0xFF;
// Stands in the opcode column of the one-line report for a miscompare, which is no command of its
// own.
constexpr uint8_t kOpMiscompare = 0xFF;

struct KindRow {
    const char* description;
    uint8_t opcode;
};
// Indexed by CsoReportKind, so the rows must keep the order of that enum. Each format takes the
// LBA as unsigned long first and then the length.
constexpr KindRow kKinds[] = {
    {"Read10 of LBA %lu for %u LBA's", opRead10},
    {"Write10 of LBA %lu for %u LBA's", opWrite10},
    {"Write10 of LBA %lu for %u LBA's During Miscompare Test", opWrite10},
    {"Read10 of LBA %lu for %u LBA's During Miscompare Test", opRead10},
    {"**** A Miscompare Occured On This Target at LBA %lu within %u LBA's", kOpMiscompare},
};

struct CodeText {
    uint16_t code;
    const char* text;
};
constexpr CodeText kHostTexts[] = {
    {hostSelectionTimeout, "Selection Timeout"},
    {hostDataOverUnderrun, "Data Over-run or Under-run"},
    {hostUnexpectedBusFree, "Unexpected Bus Free"},
    {hostPhaseSequenceFailure, "Target Bus Phase Sequence Failure"},
};
// srbDone has an empty text but must stay listed: a completion code without a row counts as
// unknown and takes the target down.
constexpr CodeText kCompletionTexts[] = {
    {srbDone, ""},
    {srbDoneWithError, "SCSI request completed with error"},
    {srbInvalidRequest, "Invalid SCSI Request"},
    {srbInvalidHostAdapter, "Invalid Host Adapter Number"},
    {srbNoDevice, "SCSI Device Not Installed"},
};
constexpr CodeText kTargetTexts[] = {
    {targetBusy, "Specified Target/LUN is busy"},
    {targetReservationConflict, "Target Reservation conflict"},
    {targetCheckCondition, "Check Condition Occured, Sense Data Follows."},
};

// Returns a pointer into the table, or nullptr for an unlisted code, which callers must check.
const CodeText* codefind(std::span<const CodeText> table, uint16_t code)
{
    auto row = std::find_if(table.begin(), table.end(), [code](const CodeText& r) { return r.code == code; });
    return row == table.end() ? nullptr : &*row;
}

constexpr uint8_t kKeyNotReady = 0x02;
constexpr uint8_t kKeyMedium = 0x03;
constexpr uint8_t kKeyHardware = 0x04;
constexpr uint8_t kAscBecomingReady = 0x04;
constexpr uint8_t kAscDiagnostic = 0x40;
constexpr uint8_t kAscqDriveDown = 0xB0;

// What a check condition's sense makes of the target.
int sensejudge(const CsoSenseFields& sense)
{
    switch (sense.key) {
    case kKeyNotReady:
        return sense.asc == kAscBecomingReady ? reportDown : reportRemoved;
    case kKeyMedium:
        return reportMedium;
    case kKeyHardware:
        if (sense.asc != kAscDiagnostic) {
            return reportMedium;
        }
        // With the hardware key and asc 0x40, ascq 0x80 removes the target, 0xB0 marks it down and
        // 0xC0 merely counts.
        if (sense.ascq < kAscqDriveDown) {
            return reportRemoved;
        }
        return sense.ascq == kAscqDriveDown ? reportDown : reportCounts;
    default:
        return reportCounts;
    }
}

} // namespace

ScsiStatus CsoTransportFailure()
{
    ScsiStatus status;
    // Completion is set to done so that the host status alone carries the failure; being other
    // than hostOk, it takes the target down.
    status.completion = srbDone;
    status.hostStatus = kHostTransportFailure;
    return status;
}

int CsoReportAnswer(uint16_t answer, const ScsiStatus& status, CsoRunState& run, uint8_t id, CsoReportKind kind)
{
    // The status record is filled in for rcCommandError only; for another answer a made-up one
    // replaces it.
    return CsoReportError(answer == rcCommandError ? status : CsoTransportFailure(), run, id, kind);
}

int CsoReportError(const ScsiStatus& status, CsoRunState& run, uint8_t id, CsoReportKind kind,
                   const CsoMiscompare* miscompare)
{
    const CsoSettings& settings = *run.settings;
    CsoTarget& target = run.targets[id];
    // The answers rise with severity, so std::max keeps the worst. A host error with restarting
    // off goes from 0 to reportDown (2) and ends as reportRemoved (3).
    int result = reportCounts;
    TextFileWriter* log = settings.targets[id].log != 0 && target.log.isOpen() ? &target.log : nullptr;
    // Stop on error applies to targets without an open log; a logged target keeps running and
    // records its errors.
    if (settings.stopOnError != 0 && log == nullptr) {
        target.active = 0;
        result = reportRemoved;
    }
    const std::string date = CsoDateText();
    const std::string time = CsoTimeText();
    const KindRow& row = kKinds[kind];
    // The target's current LBA and length must still describe the failed command when this is
    // called.
    const std::string description =
        DosFormat(row.description, static_cast<unsigned long>(target.currentLba), target.currentLength);

    CsoErrorTexts texts;
    if (status.hostStatus != hostOk) {
        const CodeText* host = codefind(kHostTexts, status.hostStatus);
        texts.host = host != nullptr ? host->text : "Unknown Host Error";
        target.up = 0;
        result = std::max<int>(result, reportDown);
    }
    const CodeText* completion = codefind(kCompletionTexts, status.completion);
    texts.completion = completion != nullptr ? completion->text : "Unknown SCSI Error";
    if (completion == nullptr || status.completion == srbNoDevice) {
        target.up = 0;
        result = std::max<int>(result, reportDown);
    }
    const bool checkCondition = status.targetStatus == targetCheckCondition;
    if (const CodeText* text = codefind(kTargetTexts, status.targetStatus)) {
        texts.target = text->text;
    }
    if (checkCondition) {
        const CsoSenseFields sense = CsoSenseOf(status);
        const int judged = sensejudge(sense);
        if (judged == reportDown) {
            target.up = 0;
        } else if (judged == reportRemoved) {
            target.active = 0;
        }
        result = std::max(result, judged);
        textset(*run.screen, CsoTargetItem(id, columnUnitError), DosFormat("0x%3x", sense.unitError), true);
    }
    if (log != nullptr) {
        // The short line is used just for check conditions with extended reporting off; other
        // failures get the full block in either mode.
        if (run.extended || !checkCondition) {
            const std::string dump = miscompare != nullptr
                                         ? CsoMiscompareDump(*miscompare, target.currentLba, target.blockLength)
                                         : std::string();
            log->write(CsoBlockReport(target, description, dump, texts, status, checkCondition));
        } else {
            log->write(CsoOneLineReport(status, date, time, row.opcode, target.currentLba, target.currentLength));
        }
    }
    ++target.errors;
    textset(*run.screen, CsoTargetItem(id, columnErrors), DosFormat("%7lu", static_cast<unsigned long>(target.errors)),
            true);
    // With restarting off nothing would bring a down target back, so it is taken out of the run.
    if (settings.restartDrives == 0 && target.up == 0) {
        target.active = 0;
        result = std::max<int>(result, reportRemoved);
    }
    return result;
}
