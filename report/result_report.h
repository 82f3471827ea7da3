#pragma once

// How the screens report the outcome of a command: the message box of a
// failed SCSI command, the success bar on row 21, and the fixed messages
// for memory and missing items.

#include <string_view>

#include "platform/result_code.h"
#include "scsi/scsi_status.h"

// A check condition (completion 04h, target status 02h) shows its 32 sense
// bytes; any other failure is a bus or controller error. Answers the key.
int ScsiErrorReport(const ScsiStatus& status, std::string_view operation);

// The text centred on row 21 in a bar of 70 cells from column 5.
void StatusMessageShow(std::string_view text);

// For a builder that answered non-zero: a check condition goes through
// ScsiErrorReport and answers rcCommandError; anything else shows
// "SCSI Bus or Controller Error" and answers rcFailed.
ResultCode ScsiStatusFirstReport(const ScsiStatus& status, std::string_view operation);

// "Out of memory." (answers rcNoMemory) and "Internal Program Error." (answers rcFailed).
ResultCode OutOfMemoryReport();
ResultCode InternalErrorReport();
