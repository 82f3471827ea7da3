#include "copy/copy_log.h"

#include "platform/dos_format.h"

namespace {

constexpr size_t kDumpLine = 16;

} // namespace

std::string CopySenseFields(const ScsiStatus& status, uint32_t lba)
{
    const auto& s = status.sense;
    return DosFormat("%02X %02X %02X %02X%02X  %lu", s[2], s[12], s[13], s[20], s[21], static_cast<unsigned long>(lba));
}

std::string CopySenseTail(const ScsiStatus& status)
{
    const auto& s = status.sense;
    return DosFormat("%02X%02X %02X %02X", s[24], s[25], s[26], s[27]);
}

std::string CopyBlockDump(std::span<const uint8_t> block)
{
    std::string dump;
    for (size_t i = 0; i < block.size(); ++i) {
        if (i % kDumpLine == 0) {
            dump += DosFormat("\n%02X:  ", static_cast<unsigned>(i / kDumpLine));
        }
        dump += DosFormat("%02x ", block[i]);
    }
    return dump;
}
