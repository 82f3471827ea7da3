#include "logdump/dump_printers.h"

#include "logdump/entry_printers.h"

namespace {

struct KindFormats {
    LogPrinterKind kind;
    const PrinterFormats* formats;
};

constexpr KindFormats kPrinters[] = {
    {printerEvent, &kEventPrinter},
    {printerMediaA, &kMediaPrinterA},
    {printerMediaB, &kMediaPrinterB},
    {printerMediaC, &kMediaPrinterC},
    {printerMediaD, &kMediaPrinterD},
    {printerHardwareA, &kHardwarePrinterA},
    {printerHardwareB, &kHardwarePrinterB},
    {printerSpareA, &kSparePrinterA},
    {printerSpareB, &kSparePrinterB},
    {printerLogOnlyA, &kLogOnlyPrinterA},
    {printerLogOnlyB, &kLogOnlyPrinterB},
    {printerRewrite, &kRewritePrinter},
    {printerReassignAnalysis, &kReassignAnalysisPrinter},
    {printerReallocate, &kReallocatePrinter},
    {printerGrownDefect, &kGrownDefectPrinter},
    {printerServo, &kServoPrinter},
};

} // namespace

LogEntryPrinter* DumpPrinterSet::printerFor(uint16_t logIndex, LogPrinterKind kind)
{
    for (const KindFormats& row : kPrinters)
        if (row.kind == kind)
            return &printers_.emplace_back(*row.formats, logIndex);
    return nullptr;
}
