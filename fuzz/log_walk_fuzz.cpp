// Any bytes as a drive's directory blocks and log blocks: every log of the
// class is walked and printed by its class's printers with no crash, no read
// outside a buffer and no endless walk; every entry handed out has the log's
// entry length.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "logdump/dump_printers.h"
#include "logdump/log_layout.h"
#include "logdump/log_process.h"
#include "platform/result_code.h"

namespace {

constexpr int kReadLimit = 16;   // keeps one run short; a refused read ends the walk

// Directory blocks from the input's start, every other block from the rest.
class FuzzArea : public LogBlockSource {
public:
    FuzzArea(std::span<const uint8_t> bytes, const DriveLogLayout& layout) : bytes_(bytes), layout_(layout) {}

    uint16_t readBlocks(uint32_t first, uint32_t last, std::span<uint8_t> destination) override
    {
        uint64_t size = (uint64_t{last} - first + 1) * layout_.blockSize;
        if (last < first || size > destination.size() || ++reads_ > kReadLimit)
            return rcFailed;
        for (uint64_t i = 0; i < size; ++i)
            destination[i] = bytes_.empty() ? 0xFF : bytes_[(uint64_t{first} * 7 + i) % bytes_.size()];
        return rcOk;
    }

private:
    std::span<const uint8_t> bytes_;
    const DriveLogLayout& layout_;
    int reads_ = 0;
};

// Checks the entry's length, then prints it with the class's printer.
class CheckingPrinter : public LogEntryPrinter {
public:
    CheckingPrinter() = default;
    CheckingPrinter(uint16_t length, LogEntryPrinter* printer) : length_(length), printer_(printer) {}
    void banner(DumpWriter& report) override { printer_->banner(report); }
    uint16_t entry(DumpWriter& report, std::span<const uint8_t> entry, uint32_t number, int16_t& formatMemory,
                   DumpWriter* csv) override
    {
        if (entry.size() != length_)
            std::abort();
        return printer_->entry(report, entry, number, formatMemory, csv);
    }

private:
    uint16_t length_ = 0;
    LogEntryPrinter* printer_ = nullptr;
};

class CheckingPrinters : public LogPrinterSet {
public:
    explicit CheckingPrinters(const DriveLogLayout& layout) : layout_(layout) {}
    LogEntryPrinter* printerFor(uint16_t logIndex, LogPrinterKind kind) override
    {
        printers_[logIndex] = CheckingPrinter(layout_.logs[logIndex].entryLength, real_.printerFor(logIndex, kind));
        return &printers_[logIndex];
    }

private:
    const DriveLogLayout& layout_;
    DumpPrinterSet real_;
    std::array<CheckingPrinter, kLogCount> printers_;
};

// Takes every write, keeps nothing.
class DiscardingWriter : public DumpWriter {
public:
    bool write(std::string_view) override { return true; }
    bool failed() const override { return false; }
    const std::string& path() const override { return path_; }

private:
    std::string path_;
};

class QuietStatus : public LogStatusLines {
public:
    void show(uint16_t, std::string_view) override {}
    void blank(uint16_t) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    TargetEntry entry;
    entry.driveClass = static_cast<int16_t>(kFirstReservedAreaClass + data[0] % 5);
    LogLayoutFill(entry);
    std::span<const uint8_t> bytes(data + 1, size - 1);
    LogDumpBuffers buffers;
    QuietStatus status;
    DiscardingWriter report;
    DiscardingWriter csv;
    LogOutput output{report, &csv, status};
    CheckingPrinters printers(entry.layout);
    LogProcessors processors;
    LogProcessorsInstall(processors, entry.driveClass, printers);
    for (LogProcessor& processor : processors) {
        FuzzArea area(bytes, entry.layout);
        LogWalk walk{entry.layout, buffers, area};
        if (LogReadDirectory(walk) != rcOk)
            continue;
        LogProcess(walk, processor, output);
    }
    return 0;
}
