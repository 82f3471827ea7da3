#pragma once

// The printers of the reserved-area logs, one table set per entry family:
// event and media error entries (printers_event_media.cpp, with the KTL
// formats of printers_ktl.cpp), hardware and spare error entries
// (printers_hardware.cpp), log-only entries (printers_log_only.cpp), the
// fixed-layout logs (printers_fixed.cpp) and servo error entries
// (printers_servo.cpp).

#include "logdump/entry_printer.h"

extern const PrinterFormats kEventPrinter;
extern const PrinterFormats kMediaPrinterA;
extern const PrinterFormats kMediaPrinterB;
extern const PrinterFormats kMediaPrinterC;
extern const PrinterFormats kMediaPrinterD;
extern const PrinterFormats kHardwarePrinterA;
extern const PrinterFormats kHardwarePrinterB;
extern const PrinterFormats kSparePrinterA;
extern const PrinterFormats kSparePrinterB;
extern const PrinterFormats kLogOnlyPrinterA;
extern const PrinterFormats kLogOnlyPrinterB;
extern const PrinterFormats kRewritePrinter;
extern const PrinterFormats kReassignAnalysisPrinter;
extern const PrinterFormats kReallocatePrinter;
extern const PrinterFormats kGrownDefectPrinter;
extern const PrinterFormats kServoPrinter;

// The KTL entries of media error logs: the short KTL format of the early
// classes, and the sub-formats of classes 12 and 13 (by byte 0 and byte 1).
extern const EntryLayout kKtlShort;
const EntryLayout* KtlFormatClass12(std::span<const uint8_t> entry);
const EntryLayout* KtlFormatClass13(std::span<const uint8_t> entry);
