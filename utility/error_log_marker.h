#pragma once

// The marker Mark Error Log writes into a drive's error log: 16 bytes of
// the date and time or of the operator's text, sent with one vendor-specific
// Write Buffer (mode 1, buffer F6h).

#include <array>
#include <cstdint>
#include <string_view>

#include "scsi/adapter.h"

constexpr size_t kErrorLogMarkerBytes = 16;
using ErrorLogMarkerBytes = std::array<uint8_t, kErrorLogMarkerBytes>;

enum ErrorLogFormat : uint16_t {
    errorLogDateTime = 0,
    errorLogText = 1,
};
// The format box's entries, by format.
constexpr char kErrorLogFormatTexts[][17] = {"System Date/Time", "Text"};

// Date and time: "MM/DD/YY HH:MM  " from the calendar clock now. Text: its
// first 16 characters (up to a NUL), the bytes after them zero.
ErrorLogMarkerBytes ErrorLogMarkerOf(ErrorLogFormat format, std::string_view text);

// Sends the marker. rcOk; a check condition is reported as "Mark Error Log"
// (rcCommandError), any other failure as "SCSI Bus or Controller Error" (rcFailed).
uint16_t ErrorLogMarkerSend(AdapterHandle* adapter, uint8_t target, const ErrorLogMarkerBytes& marker);
