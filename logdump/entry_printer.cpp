#include "logdump/entry_printer.h"

#include "logdump/log_banner.h"
#include "logdump/poh_print.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/program_settings.h"

namespace {

constexpr uint16_t kWordsPerRow = 8;
constexpr size_t kDebugBytes = 26;

void AppendHexWord(std::string& out, const char* lead, unsigned value)
{
    out += lead;
    constexpr const char* digits = "0123456789abcdef";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[value >> shift & 0xF];
}

// Each block: its lead with the first address, then "  #%04x" per word, a
// new row headed by its address after every eighth word but the last.
void AppendServoWords(std::string& out, std::span<const ServoWordBlock> blocks, std::span<const uint8_t> entry)
{
    for (const ServoWordBlock& block : blocks) {
        out += DosFormat(block.lead, block.address);
        for (uint16_t i = 0; i < block.count; ++i) {
            size_t offset = block.offset + 2u * i;
            unsigned word = offset + 1 < entry.size() ? ReadBe16(&entry[offset]) : 0;
            AppendHexWord(out, "  #", word);
            if ((i + 1) % kWordsPerRow == 0 && i + 1 < block.count) {
                AppendHexWord(out, "\n   #", block.address + i + 1u);
                out += "  ";
            }
        }
    }
}

void AppendDebugBytes(std::string& out, std::span<const uint8_t> entry)
{
    for (size_t i = 0; i < kDebugBytes && i < entry.size(); ++i)
        out += DosFormat("%02X ", entry[i]);
    out += '\n';
}

uint32_t Stamp(std::span<const uint8_t> entry, int16_t offset)
{
    size_t at = static_cast<size_t>(offset);
    return at + 4 <= entry.size() ? ReadLe32(&entry[at]) : kPohNotAvailable;
}

} // namespace

void TablePrinter::banner(DumpWriter& report)
{
    LogBanner(report, logIndex_);
}

uint16_t TablePrinter::entry(DumpWriter& report, std::span<const uint8_t> entry, uint32_t number,
                             int16_t& formatMemory, DumpWriter* csv)
{
    uint8_t code = formats_.formatByte && !entry.empty() ? entry[0] >> 5 : 0;
    const FormatChoice& choice = formats_.byCode[code];
    const EntryLayout* layout = choice.sub != nullptr ? choice.sub(entry) : choice.layout;
    bool debug = formats_.debugBytes && Settings().debugMode != 0;
    line_.clear();
    if (layout == nullptr) {
        line_ = DosFormat(formats_.errorLine, number, static_cast<unsigned>(code));
        if (debug)
            AppendDebugBytes(line_, entry);
        return report.write(line_) ? rcOk : rcFileError;
    }
    if (layout->headEveryEntry || formatMemory != code)
        line_ += choice.head != nullptr ? choice.head : layout->head;
    formatMemory = code;
    bool stamped = formats_.stampOffset >= 0;
    uint32_t stamp = stamped ? Stamp(entry, formats_.stampOffset) : 0;
    if (!layout->line.empty()) {
        EntryFieldsAppend(line_, layout->line, entry, number, textInReport);
        if (stamped) {
            PohAppend(line_, stamp);
            EntryFieldsAppend(line_, layout->afterHours, entry, number, textInReport);
            line_ += '\n';
        }
        AppendServoWords(line_, layout->words, entry);
        if (debug)
            AppendDebugBytes(line_, entry);
    }
    bool written = line_.empty() || report.write(line_);
    if (csv != nullptr && !layout->csv.empty()) {
        record_.clear();
        EntryFieldsAppend(record_, layout->csv, entry, number, textInCsv);
        if (stamped) {
            PohCsvAppend(record_, stamp);
            record_ += '\n';
        }
        written = csv->write(record_) && written;
    }
    return written ? rcOk : rcFileError;
}
