#pragma once

// The file name F4 of the Log Dump form makes from a drive's serial number:
// 12 characters, one of which (the first below class 11, the last from
// class 11 on) the caller sets to "L" for the report and "C" for the
// comma-separated file.

#include <cstdint>
#include <string>

#include "logdump/dump_sections.h"

constexpr int16_t kFirstSerialTailClass = 11;   // from here on the caller's letter is the last

// Answers rcOk and the name, every character of it a letter, a digit, ".",
// "_" or "-" (anything else the drive gave becomes "_"); or the failed
// command's result, reported with the target's number.
uint16_t LogDumpSerialName(DumpDrive& drive, std::string& name);
