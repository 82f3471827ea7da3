#pragma once

// The banner that opens each log's section of the report.

#include <cstdint>

#include "logdump/dump_writer.h"

// One blank and 78 asterisks.
constexpr const char* kStarLine = " ******************************************************************************\n";

bool LogBanner(DumpWriter& report, uint16_t logIndex);
