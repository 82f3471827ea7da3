#include "logdump/dump_paths.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

#include "platform/dos_format.h"

std::string DumpPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::string DumpDefaultName(int target, bool csv)
{
    return DosFormat(csv ? "logcsv%d.out" : "logdmp%d.out", target);
}

bool DumpNameExempt(std::string_view name, int target, bool csv)
{
    std::string text(name);
    return strcasecmp(text.c_str(), DumpDefaultName(target, csv).c_str()) == 0 ||
           strcasecmp(text.c_str(), csv ? "logcsv.out" : "logdmp.out") == 0;
}

std::string DumpPathKey(const std::string& path)
{
    std::error_code failed;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, failed);
    if (failed)
        resolved = std::filesystem::absolute(path, failed).lexically_normal();
    return resolved.string();
}
