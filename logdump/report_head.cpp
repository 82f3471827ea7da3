#include "logdump/report_head.h"

#include "platform/program_version.h"

std::string DumpReportHead(std::string_view versionLine)
{
    std::string head(versionLine);
    head += '\n';
    head += kProgramNotice;
    head += "\n\n";
    return head;
}
