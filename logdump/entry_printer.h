#pragma once

// One entry printer as constant tables: per format of the entry its column
// head, the fields of its report line before and after the power-on hours
// and the fields of its comma-separated record. The code only chooses the
// format, writes the head when the format changes and dumps servo words.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "logdump/entry_format.h"
#include "logdump/log_processor.h"

// Words of a servo memory snapshot (most significant byte first), eight to a
// row headed by the address.
struct ServoWordBlock {
    const char* lead;      // written with the block's first address
    uint16_t offset;       // of the first word in the entry
    uint16_t address;
    uint16_t count;
};

struct EntryLayout {
    const char* head;                        // written when the format changes
    std::span<const EntryField> line;        // before the hours; empty: no report line
    std::span<const EntryField> afterHours;  // then the line end
    std::span<const EntryField> csv;         // before the hours; empty: no record
    bool headEveryEntry = false;
    std::span<const ServoWordBlock> words = {};   // after the line end
};

// A format chosen by the entry's bytes beyond its format code.
using SubFormatChoice = const EntryLayout* (*)(std::span<const uint8_t> entry);

struct FormatChoice {
    const EntryLayout* layout = nullptr;   // none (and no sub choice): an unknown format
    SubFormatChoice sub = nullptr;
    const char* head = nullptr;            // in place of the layout's head
};

constexpr uint8_t kFormatCodes = 8;

struct PrinterFormats {
    bool formatByte;        // false: a fixed layout, every entry of format 0
    int16_t stampOffset;    // of the 32-bit power-on stamp; -1: none
    const char* errorLine;  // an unknown format: with the entry number and the format code
    bool debugBytes;        // in debug mode the entry's bytes follow its line
    std::array<FormatChoice, kFormatCodes> byCode;   // by the format code, byte 0 >> 5
};

class TablePrinter : public LogEntryPrinter {
public:
    TablePrinter(const PrinterFormats& formats, uint16_t logIndex) : formats_(formats), logIndex_(logIndex) {}
    void banner(DumpWriter& report) override;
    uint16_t entry(DumpWriter& report, std::span<const uint8_t> entry, uint32_t number, int16_t& formatMemory,
                   DumpWriter* csv) override;

private:
    const PrinterFormats& formats_;
    uint16_t logIndex_;
    std::string line_;     // kept between entries, so that no entry allocates
    std::string record_;
};
