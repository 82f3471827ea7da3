#pragma once

// The ten log processors of a reserved-area dump: per log its name, whether
// it is a ring, the printer its class gets and its cursor.

#include <array>
#include <cstdint>
#include <span>

#include "logdump/log_cursor.h"
#include "logdump/dump_writer.h"
#include "scsi/target_table.h"

// The entry printers a log can get, by log and class.
enum LogPrinterKind : uint16_t {
    printerNone,
    printerEvent,
    printerMediaA,
    printerMediaB,
    printerMediaC,
    printerMediaD,
    printerHardwareA,
    printerHardwareB,
    printerSpareA,
    printerSpareB,
    printerLogOnlyA,
    printerLogOnlyB,
    printerRewrite,
    printerReassignAnalysis,
    printerReallocate,
    printerGrownDefect,
    printerServo,
};

class LogEntryPrinter {
public:
    virtual ~LogEntryPrinter() = default;
    // The log's banner, into the report.
    virtual void banner(DumpWriter& report) = 0;
    // One entry: number counts down to 1 for the oldest; formatMemory is kept
    // across the log's entries and starts at -1; a null csv is no
    // comma-separated file. Answers rcOk, or rcFileError when a write failed
    // (not reported: the caller does that once).
    virtual uint16_t entry(DumpWriter& report, std::span<const uint8_t> entry, uint32_t number, int16_t& formatMemory,
                           DumpWriter* csv) = 0;
};

// Hands out the printer of a kind for a log (the log decides the banner).
class LogPrinterSet {
public:
    virtual ~LogPrinterSet() = default;
    virtual LogEntryPrinter* printerFor(uint16_t logIndex, LogPrinterKind kind) = 0;
};

struct LogProcessor {
    const char* name = "";
    bool ring = false;
    LogPrinterKind kind = printerNone;
    LogEntryPrinter* printer = nullptr;   // none where the class has no such log
    LogCursor cursor;
};

using LogProcessors = std::array<LogProcessor, kLogCount>;

// Log names and kinds by log index.
const char* LogName(uint16_t logIndex);
bool LogIsRing(uint16_t logIndex);
LogPrinterKind LogPrinterKindFor(uint16_t logIndex, int16_t driveClass);

// Sets up the ten processors for a drive class.
void LogProcessorsInstall(LogProcessors& processors, int16_t driveClass, LogPrinterSet& printers);
