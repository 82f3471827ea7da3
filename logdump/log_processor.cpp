#include "logdump/log_processor.h"

namespace {

struct LogKind {
    const char* name;
    bool ring;
    // Printers of classes 9 and 10, 11, 12, 13.
    std::array<LogPrinterKind, 4> printers;
};

constexpr LogKind kLogKinds[kLogCount] = {
    {"Event Log", true, {printerNone, printerNone, printerNone, printerEvent}},
    {"Media Error Log", true, {printerMediaA, printerMediaB, printerMediaC, printerMediaD}},
    {"Hardware Error Log", true, {printerHardwareA, printerHardwareB, printerHardwareB, printerHardwareB}},
    {"Spare Error Log #1", true, {printerSpareA, printerSpareB, printerSpareB, printerSpareB}},
    {"Log Only Error Log", true, {printerLogOnlyA, printerLogOnlyB, printerLogOnlyB, printerLogOnlyB}},
    {"Rewrite Log", false, {printerRewrite, printerRewrite, printerRewrite, printerRewrite}},
    {"Reassign Analysis Log", false,
     {printerReassignAnalysis, printerReassignAnalysis, printerReassignAnalysis, printerReassignAnalysis}},
    {"Reallocate Log", false, {printerReallocate, printerReallocate, printerReallocate, printerReallocate}},
    {"Grown Defect List", false, {printerGrownDefect, printerGrownDefect, printerGrownDefect, printerGrownDefect}},
    {"Servo Error Log", true, {printerNone, printerServo, printerServo, printerServo}},
};

// Column of kLogKinds' printers for a class, or -1.
int PrinterColumn(int16_t driveClass)
{
    switch (driveClass) {
    case 9:
    case 10: return 0;
    case 11: return 1;
    case 12: return 2;
    case 13: return 3;
    default: return -1;
    }
}

} // namespace

const char* LogName(uint16_t logIndex)
{
    return logIndex < kLogCount ? kLogKinds[logIndex].name : "";
}

bool LogIsRing(uint16_t logIndex)
{
    return logIndex < kLogCount && kLogKinds[logIndex].ring;
}

LogPrinterKind LogPrinterKindFor(uint16_t logIndex, int16_t driveClass)
{
    int column = PrinterColumn(driveClass);
    return logIndex < kLogCount && column >= 0 ? kLogKinds[logIndex].printers[column] : printerNone;
}

void LogProcessorsInstall(LogProcessors& processors, int16_t driveClass, LogPrinterSet& printers)
{
    for (uint16_t index = 0; index < kLogCount; ++index) {
        LogProcessor& processor = processors[index];
        processor.name = LogName(index);
        processor.ring = LogIsRing(index);
        processor.kind = LogPrinterKindFor(index, driveClass);
        processor.printer = processor.kind == printerNone ? nullptr : printers.printerFor(index, processor.kind);
        processor.cursor = LogCursor{};
        processor.cursor.logIndex = index;
    }
}
