#include "scsi/debug_dump.h"

#include "platform/dos_format.h"
#include "platform/text_file.h"

namespace {

constexpr size_t kHeadEvery = 512;
constexpr size_t kBytesPerLine = 16;

} // namespace

std::string DebugDumpText(std::span<const uint8_t> bytes)
{
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % kHeadEvery == 0)
            text += "\n\nLine  0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F";
        if (i % kBytesPerLine == 0)
            text += DosFormat("\n%04zX", i);
        text += DosFormat(" %02X", bytes[i]);
    }
    return text;
}

void DebugDumpAppend(const std::string& path, const std::string& text)
{
    TextFileWriter file;
    if (file.open(path, textAppend) != rcOk && file.open(path, textCreate) != rcOk)
        return;
    file.write(text);
    file.close();
}
