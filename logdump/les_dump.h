#pragma once

// The LES dump of one drive of classes 14 to 16: a report made from
// standard commands and the vendor log pages 3Fh and 3Ah. The report is
// created with its head; each step then appends its section, opening the
// report and closing it again: the head, the Inquiry, page 03h and mode
// sections, error lines and sense bytes with CR LF line ends, the grown
// defect list, drive statistics and internal log with LF.
//
// Answers rcOk; rcFailed when a step's command failed (its error line, and
// on check condition the sense bytes, end the report); rcNoMemory ("Out of
// Memory"); rcFileError when the report could not be created, opened or
// written (said in a message box).

#include <cstdint>
#include <string>

#include "logdump/dump_sections.h"

uint16_t LesDump(DumpDrive& drive, const std::string& reportPath);
