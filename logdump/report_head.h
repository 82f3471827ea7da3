#pragma once

// The lines both dump reports begin with: the version line the dump names,
// the notice line and an empty line.

#include <string>
#include <string_view>

std::string DumpReportHead(std::string_view versionLine);
