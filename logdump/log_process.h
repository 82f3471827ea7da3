#pragma once

// Processing one log into the report: open, wrap check and count, the
// banner and the count line, then every entry, newest first, through the
// log's printer, with the progress in the dump form's status lines.

#include <cstdint>
#include <string_view>

#include "logdump/log_processor.h"
#include "logdump/dump_writer.h"

// Status lines of the log dump form the walk writes to.
constexpr uint16_t kStatusProcessing = 10000;
constexpr uint16_t kStatusEntryLabel = 10001;
constexpr uint16_t kStatusEntryNumber = 10002;

class LogStatusLines {
public:
    virtual ~LogStatusLines() = default;
    // Enables the status line, sets its text and shows it.
    virtual void show(uint16_t id, std::string_view text) = 0;
    // Blanks and disables the status line.
    virtual void blank(uint16_t id) = 0;
};

struct LogOutput {
    DumpWriter& report;
    DumpWriter* csv = nullptr;   // null: no comma-separated file
    LogStatusLines& status;
};

// Answers rcOk, also when the walk ended early or the log's pointers did not
// fit together (said in the report); a failed read's code, or rcFileError
// when a write failed (reported), otherwise.
uint16_t LogProcess(LogWalk& walk, LogProcessor& processor, LogOutput& output);
