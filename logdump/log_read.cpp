#include "logdump/log_read.h"

#include <algorithm>
#include <string>

#include "forms/message_box.h"
#include "forms/result_report.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "platform/text_file.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

namespace {

constexpr int kErrorForeground = 7;
constexpr int kErrorBackground = 4;
constexpr size_t kDumpHeaderEvery = 512;
constexpr size_t kDumpBytesPerLine = 16;

std::string HexDump(std::span<const uint8_t> bytes)
{
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % kDumpHeaderEvery == 0)
            text += "\n\nLine  0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F";
        if (i % kDumpBytesPerLine == 0)
            text += DosFormat("\n%04zX", i);
        text += DosFormat(" %02X", bytes[i]);
    }
    return text;
}

void AppendRawLog(const std::string& text)
{
    TextFileWriter file;
    if (file.open(kRawLogFile, textAppend) != rcOk && file.open(kRawLogFile, textCreate) != rcOk)
        return;
    file.write(text);
    file.close();
}

} // namespace

uint16_t LogReadBlocks(ScsiStatus& status, AdapterHandle* adapter, const TargetEntry& entry, uint32_t first,
                       uint32_t last, std::span<uint8_t> destination)
{
    if (last < first) {
        messagebox(kErrorForeground, kErrorBackground, "Read LBA error (1)");
        return rcFailed;
    }
    uint64_t blocks = uint64_t{last} - first + 1;
    uint64_t bytes = blocks * entry.layout.blockSize;
    if (bytes > kLogBufferSize || bytes > destination.size()) {
        messagebox(kErrorForeground, kErrorBackground, "Read LBA error (2)");
        return rcFailed;
    }
    auto into = destination.first(static_cast<size_t>(bytes));
    std::fill(into.begin(), into.end(), uint8_t{0});   // a short answer leaves no earlier bytes
    uint16_t result = ScsiReadDriveLog(status, adapter, entry, first, static_cast<uint16_t>(blocks), into);
    bool debug = Settings().debugMode != 0;
    if (result != rcOk) {
        ScsiErrorReport(status, "Read Diagnostic");
        if (debug)
            AppendRawLog(DosFormat("\nlba=%08X  Blocks=%d *** command failed ***\n", first, int(blocks)));
        return rcCommandError;
    }
    if (debug)
        AppendRawLog(DosFormat("\nlba=%08X  Blocks=%d\n", first, int(blocks)) + HexDump(into));
    return rcOk;
}
