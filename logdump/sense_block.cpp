#include "logdump/dump_sections.h"

#include <string>

#include "platform/dos_format.h"

namespace {

constexpr uint16_t kCheckCondition = 0x02;
constexpr size_t kSenseRowLength = 16;

} // namespace

bool DumpSenseBlock(DumpWriter& report, const ScsiStatus& status)
{
    std::string text;
    if (status.targetStatus == kCheckCondition) {
        text = "Sense Data:\n      0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F\n"
               "     -----------------------------------------------\n     ";
        for (size_t i = 0; i < status.sense.size(); ++i) {
            if (i == kSenseRowLength)
                text += "\n     ";
            text += DosFormat("%02x ", status.sense[i]);
        }
        text += "\n";
    }
    text += "\n\n";
    return report.write(text);
}
