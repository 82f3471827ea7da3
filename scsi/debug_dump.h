#pragma once

// Debug mode's dump files (rawlog.out of the log reads, rawlist.out of the
// defect lists): raw bytes as hexadecimal lines, appended as DOS text.

#include <cstdint>
#include <span>
#include <string>

// The bytes in lines of 16, each "\n%04X" with its offset then " %02X" per
// byte, and the column head "\n\nLine  0  1 ... F" before every 512th byte.
std::string DebugDumpText(std::span<const uint8_t> bytes);

// Appends the text to the file (created when it cannot be opened for
// appending). A file that cannot be written is left as it is: debug output
// never stops the command it reports.
void DebugDumpAppend(const std::string& path, const std::string& text);
