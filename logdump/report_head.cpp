#include "logdump/report_head.h"

std::string DumpReportHead(std::string_view versionLine)
{
    std::string head(versionLine);
    head += '\n';
    head += kDumpNotice;
    head += "\n\n";
    return head;
}
