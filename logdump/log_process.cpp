#include "logdump/log_process.h"

#include <string>

#include "platform/dos_format.h"
#include "platform/result_code.h"

namespace {

void ReportBadPointers(DumpWriter& report, const LogCursor& cursor)
{
    report.write(DosFormat("     Log pointers do not fit together (start %08X, end %08X, write block %08X, fill %u);"
                 " log not dumped.\n\n",
                 cursor.start, cursor.end, cursor.writeBlock, cursor.fill));
}

} // namespace

uint16_t LogProcess(LogWalk& walk, LogProcessor& processor, LogOutput& output)
{
    LogCursor& cursor = processor.cursor;
    uint16_t logIndex = cursor.logIndex;
    if (processor.printer == nullptr || logIndex >= kLogCount ||
        (walk.layout.logs[logIndex].flags & logFlagAbsent) != 0)
        return rcOk;
    output.status.show(kStatusProcessing, std::string("Processing: ") + processor.name);
    uint16_t opened = LogOpen(walk, cursor, logIndex);
    if (opened == logPointersBad) {
        processor.printer->banner(output.report);
        ReportBadPointers(output.report, cursor);
        return DumpWritesCheck(output.report, output.csv);
    }
    uint16_t result = LogWrapCheck(walk, cursor, processor.ring);
    if (result != rcOk)
        return result;
    LogCount(walk, cursor);
    processor.printer->banner(output.report);
    output.report.write(DosFormat("     %u entries in log, %u printed.\n\n", cursor.total, cursor.remaining));
    if (cursor.remaining == 0 || output.report.failed())
        return DumpWritesCheck(output.report, output.csv);

    output.status.show(kStatusEntryLabel, "Entry:");
    output.status.show(kStatusEntryNumber, "");
    result = LogFirstEntry(walk, cursor);
    if (result == logEntryReady) {
        int16_t formatMemory = -1;
        uint32_t number = cursor.remaining;
        do {
            output.status.show(kStatusEntryNumber, std::to_string(number));
            if (processor.printer->entry(output.report, LogEntryBytes(walk, cursor), number, formatMemory,
                                         output.csv) != rcOk)
                break;
            --number;
        } while (LogNextEntry(walk, cursor) == logEntryReady);
        result = rcOk;
    }
    output.status.blank(kStatusEntryLabel);
    output.status.blank(kStatusEntryNumber);
    return result == rcOk ? DumpWritesCheck(output.report, output.csv) : result;
}
