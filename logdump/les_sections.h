#pragma once

// The sections of an LES dump (classes 14 to 16): what the report shows of
// the drive's answers, each as the text it writes. Every section reads only
// the bytes it is given, the bytes the drive returned.

#include <cstdint>
#include <span>
#include <string>

#include "scsi/target_table.h"

// At most 512 bytes, 16 to a line: offset, the bytes in hexadecimal, the
// bytes as characters (below 20h as "."); then an empty line.
std::string LesHexDump(std::span<const uint8_t> bytes);

// Serial number (bytes 36 to 43), vendor, product and revision of standard
// Inquiry data, each field its whole length, zero and control bytes blank.
std::string LesDriveSerial(std::span<const uint8_t> inquiry);

// Mode Sense (6) data: the header and block descriptor, a line per page as
// far as the data reaches, the block size and capacity of the descriptor
// (0 without one).
std::string LesModePages(std::span<const uint8_t> data);

// Log page 3Fh: retries, spin-up times, RDM entries, power-on time,
// temperatures and, for class 14, fly heights. The page length decides how
// many bytes are decoded; a field beyond them prints 0.
std::string LesDriveStatistics(std::span<const uint8_t> page, const TargetEntry& entry);

// The entries log page 3Ah holds at most: 159 for class 14, 254 for the others.
uint16_t LesInternalLogLimit(const TargetEntry& entry);

// Log page 3Ah: the pointer, then the entries from the first until one
// after it has time 0, the class's limit or the page's end. Heading lines
// end in CR LF, entry lines in LF. A page without the "ERLG" signature is
// said on the console and its first 128 bytes dumped (CR LF) before it.
std::string LesInternalLog(std::span<const uint8_t> page, const TargetEntry& entry);
