#pragma once

// The printers a reserved-area dump gives its logs: one table printer for
// each log, by the kind its class chooses.

#include <deque>

#include "logdump/entry_printer.h"

class DumpPrinterSet : public LogPrinterSet {
public:
    // None for printerNone.
    LogEntryPrinter* printerFor(uint16_t logIndex, LogPrinterKind kind) override;

private:
    std::deque<TablePrinter> printers_;
};
