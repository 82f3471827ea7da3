#include "logdump/log_dump_target.h"

#include <memory>
#include <new>

#include "forms/message_box.h"
#include "logdump/dump_printers.h"
#include "logdump/dump_sections.h"
#include "logdump/dump_unit.h"
#include "logdump/les_dump.h"
#include "logdump/log_read.h"
#include "logdump/report_head.h"
#include "logdump/special_code.h"
#include "platform/clock.h"
#include "platform/dos_format.h"
#include "platform/program_version.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr int16_t kLastServoRamClass = 10;

struct TargetDump {
    DumpDrive drive;
    DumpFiles files;
    DumpDisplay& display;
    LogDumpBuffers& buffers;
    const DumpRequest& request;
    OptionStore& store;
    DumpDriveChanges changes;
    DumpSummary summary;

    void say(std::string_view text) { display.show(kStatusProcessing, text); }
};

void ReportHead(TargetDump& dump)
{
    const CalendarTime now = ClockCalendarNow();
    dump.summary.timeText = CalendarTimeText(now);
    dump.summary.month = static_cast<uint16_t>(now.month);
    dump.summary.day = static_cast<uint16_t>(now.day);
    dump.summary.year = static_cast<uint16_t>(now.year % 100);
    dump.files.report.write(DumpReportHead(kProgramVersion) +
                            DosFormat("System Date--> %s\nSystem Time--> %s\n\n", CalendarDateText(now).c_str(),
                                      dump.summary.timeText.c_str()));
}

// A start that fails is said in the report; the dump goes on.
void UnitStart(TargetDump& dump)
{
    dump.say("            Starting Unit...");
    if (DumpUnitStart(dump.drive) == rcOk)
        return;
    dump.files.report.write("Error returned on Start Unit.\n");
    ScsiErrorReport(dump.drive.status, "Start Unit");
    DumpSenseBlock(dump.files.report, dump.drive.status);
}

// Every log the drive keeps, in index order, each followed by an empty line.
uint16_t DumpLogs(TargetDump& dump, LogWalk& walk)
{
    const TargetEntry& entry = dump.drive.entry;
    LogProcessors processors;
    DumpPrinterSet printers;
    LogProcessorsInstall(processors, entry.driveClass, printers);
    LogOutput output{dump.files.report, dump.files.csv, dump.display};
    for (size_t log = 0; log < processors.size(); ++log) {
        if ((entry.layout.logs[log].flags & logFlagAbsent) != 0)
            continue;
        if (uint16_t result = LogProcess(walk, processors[log], output); result != rcOk)
            return result;
        dump.files.report.write("\n");
    }
    return rcOk;
}

// The dump from the report's head to the servo RAM; the first failure ends
// it, but for the head histories, whose failure is answered at the end.
uint16_t DumpSteps(TargetDump& dump)
{
    const TargetEntry& entry = dump.drive.entry;
    ReportHead(dump);
    UnitStart(dump);
    dump.say("     Processing Inquiry Information.");
    uint16_t result = DumpIdentification(dump.drive, dump.files, dump.buffers.log, dump.summary);
    ModeValues mode;
    if (result == rcOk)
        result = DumpModeParameters(dump.drive, dump.files, dump.buffers.log, mode);
    if (result == rcOk)
        result = SpecialCodeEnsure(dump.drive, dump.buffers.log, dump.changes, dump.store, dump.display);
    if (result != rcOk)
        return result;
    if (dump.changes.codeLoaded) {
        dump.say("  Restarting Unit using special code.");
        if (ScsiStartStopUnit(dump.drive.status, dump.drive.adapter, entry.targetId, 0, 1) != rcOk) {
            ScsiErrorReport(dump.drive.status, "Start Unit");
            return rcFailed;
        }
    }
    DriveLogSource source(dump.drive.status, dump.drive.adapter, entry);
    LogWalk walk{entry.layout, dump.buffers, source};
    result = LogReadDirectory(walk);
    if (result == rcOk) {
        dump.say("           Printing Counters");
        result = DumpCounters(entry, walk, dump.files, mode);
    }
    if (result == rcOk)
        result = DumpLogs(dump, walk);
    if (result != rcOk)
        return result;
    uint16_t history = rcOk;
    if (dump.request.includeHistory && entry.layout.historyFlag != 0) {
        dump.say("          Processing OXB KTL");
        history = HeadHistorySection(entry, walk, dump.files.report);
    }
    dump.say("          Processing Servo RAM");
    if (entry.driveClass <= kLastServoRamClass)
        result = ServoRamSection(dump.drive, dump.files.report);
    return result != rcOk ? result : history;
}

} // namespace

uint16_t LogDumpTarget(AdapterHandle* adapter, DumpDisplay& display, const TargetEntry& entry,
                       const DumpRequest& request, OptionStore& store)
{
    if (IsLogPageClass(entry.driveClass)) {
        ScsiStatus status;
        DumpDrive drive{status, adapter, entry};
        return LesDump(drive, request.reportPath);
    }
    if (!IsReservedAreaClass(entry.driveClass))
        return InternalErrorReport();
    std::unique_ptr<LogDumpBuffers> buffers;
    try {
        buffers = std::make_unique<LogDumpBuffers>();
    } catch (const std::bad_alloc&) {
        failurebox("Out of Memory");
        return rcNoMemory;
    }
    DumpFile report;
    DumpFile csv;
    if (report.create(request.reportPath) != rcOk)
        return DumpOpenFailure(request.reportPath);
    const bool writeCsv = !request.csvPath.empty();
    if (writeCsv && csv.create(request.csvPath) != rcOk) {
        static_cast<void>(report.close());
        return DumpOpenFailure(request.csvPath);
    }
    display.show(kStatusProcessing, "");

    ScsiStatus status;
    TargetDump dump{{status, adapter, entry}, {report, writeCsv ? &csv : nullptr}, display, *buffers, request, store, {}, {}};
    uint16_t result = DumpSteps(dump);
    if (dump.changes.modeSet || dump.changes.definitionChanged) {
        uint16_t left = SpecialModeLeave(dump.drive, buffers->log, dump.changes);
        result = result != rcOk ? result : left;
    }
    if (result == rcOk)
        report.write("\n\nEnd of LogDump\n");
    // A failure already reported is not reported again at the close.
    uint16_t reportClosed = report.close();
    uint16_t csvClosed = writeCsv ? csv.close() : rcOk;
    if (result == rcOk && reportClosed != rcOk)
        result = DumpWriteFailure(report);
    else if (result == rcOk && csvClosed != rcOk)
        result = DumpWriteFailure(csv);
    if (dump.changes.codeLoaded) {
        dump.say("         Reloading Product Code");
        noticebox(result == rcOk ? "Logdump Successful - power cycle file to continue"
                                 : "Logdump Failed - power cycle file to continue");
    }
    return result;
}
