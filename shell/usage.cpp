#include "shell/usage.h"

namespace {

constexpr std::string_view kUsageBefore = "\n\nUsage: ";
constexpr std::string_view kUsageAfter =
    " {/VESKO | /QUILLET | /ALONE filename | /ASPI n}\n\n"
    "  \"/VESKO\" indicates a Vesko adapter is to be used.\n"
    "  \"/QUILLET\" indicates a Quillet adapter is to be used.\n"
    "  \"/ALONE filename\" indicates no adapter is to be used and"
    "                      the filename is name of a binary file to"
    "                      be used as input\n"
    "  \"/ASPI n\" indicates an ASPI adapter w/ ASPI id n.\n"
    "  \"/DEMO\" indicates the SCSI manager runs on the built-in emulated bus.\n"
    "  \"/BUS filename\" indicates the SCSI manager runs on a bus description file.\n"
    "\n  The default is to use an ASPI Manager.\n";

} // namespace

std::string UsageText(std::string_view programPath)
{
    std::string text(kUsageBefore);
    text.append(programPath);
    text.append(kUsageAfter);
    return text;
}
