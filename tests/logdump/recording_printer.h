#pragma once

// A printer set that records every entry the walk hands out (its number and
// the writing order number its bytes carry), and status lines that record
// what they were told.

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logdump/log_process.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "tests/logdump/memory_area.h"

struct Delivered {
    uint32_t number;
    uint32_t sequence;   // the writing order number the entry carries
    bool operator==(const Delivered&) const = default;
};

class RecordingPrinter : public LogEntryPrinter {
public:
    explicit RecordingPrinter(const char* name) : name_(name) {}
    void banner(DumpWriter& report) override { report.write(DosFormat("[%s]\n", name_)); }
    uint16_t entry(DumpWriter& report, std::span<const uint8_t> entry, uint32_t number, int16_t& formatMemory,
                   DumpWriter*) override
    {
        uint32_t sequence = entry[0] | (entry[1] << 8) | (entry[2] << 16);
        if (std::vector<uint8_t>(entry.begin(), entry.end()) != RingWriter::EntryBytes(sequence, entry.size()))
            ++damaged;
        memories.push_back(formatMemory);
        formatMemory = 7;
        delivered.push_back({number, sequence});
        report.write(DosFormat("%u:%u\n", number, sequence));
        return rcOk;
    }
    std::vector<Delivered> delivered;
    std::vector<int16_t> memories;
    int damaged = 0;

private:
    const char* name_;
};

class RecordingPrinters : public LogPrinterSet {
public:
    LogEntryPrinter* printerFor(uint16_t logIndex, LogPrinterKind kind) override
    {
        kinds.push_back(kind);
        return &printers.emplace_back(LogName(logIndex));
    }
    std::deque<RecordingPrinter> printers;
    std::vector<LogPrinterKind> kinds;
};

class RecordingStatus : public LogStatusLines {
public:
    void show(uint16_t id, std::string_view text) override { lines.push_back(std::to_string(id) + "=" + std::string(text)); }
    void blank(uint16_t id) override { lines.push_back(std::to_string(id) + " off"); }
    std::vector<std::string> lines;
};

// Entries as the walk must hand them out: newest first, numbered down to 1.
inline std::vector<Delivered> NewestFirst(uint32_t newest, uint32_t count)
{
    std::vector<Delivered> expected;
    for (uint32_t i = 0; i < count; ++i)
        expected.push_back({count - i, newest - i});
    return expected;
}

