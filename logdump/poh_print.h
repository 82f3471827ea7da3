#pragma once

// Power-on-hour stamps (twentieths of a second) as the reports print them.

#include <cstdint>
#include <string>

#include "logdump/dump_writer.h"

constexpr uint32_t kPohNotAvailable = 0xFFFFFFFF;

// "%5u:%02u:%02u.%02u", or " Not_Available".
std::string PohText(uint32_t stamp);
void PohAppend(std::string& out, uint32_t stamp);
// "'%05u:%02u:%02u.%02u'", or "'Not_Available'".
std::string PohCsvText(uint32_t stamp);
void PohCsvAppend(std::string& out, uint32_t stamp);
// "%u:%02u:%02u.%02u" of a 48-bit count of the same unit.
std::string PohWideText(uint64_t stamp);

bool PohPrint(DumpWriter& report, uint32_t stamp);
bool PohPrintCsv(DumpWriter& csv, uint32_t stamp);
bool PohPrintWide(DumpWriter& report, uint64_t stamp);
