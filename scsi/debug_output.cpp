#include "scsi/debug_output.h"

#include <string>

#include "platform/console.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

void DebugPrintBytes(std::span<const uint8_t> bytes, size_t bytesPerLine)
{
    std::string text;
    text.reserve(bytes.size() * 3 + bytes.size() / 16 + 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        text.push_back(kHexDigits[bytes[i] >> 4]);
        text.push_back(kHexDigits[bytes[i] & 0x0F]);
        text.push_back(' ');
        if (bytesPerLine != 0 && (i + 1) % bytesPerLine == 0) {
            text.push_back('\n');
        }
    }
    ConsolePrint(text);
}

void DebugWaitKey()
{
    ConsoleReadWholeKey();
}
