#pragma once

// The lines both dump reports begin with: the version line the dump names,
// the notice line and an empty line.

#include <string>
#include <string_view>

constexpr std::string_view kDumpNotice = "  (c) Orvane Storage Systems Division";

std::string DumpReportHead(std::string_view versionLine);
