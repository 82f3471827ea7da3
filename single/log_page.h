#pragma once

// A log page as received, decoded: its parameters walked within the page
// length and the bytes received, as the lines of the screen's page area
// and as the text of the output file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The page-control box of Log Sense and Log Select, by value, with the page control sent.
enum LogPageControl : uint16_t {
    logCurrentCumulative,
    logDefaultCumulative,
};
constexpr char kLogPageControlTexts[][19] = {"Current Cumulative", "Default Cumulative"};
constexpr uint8_t kLogPageControlSent[] = {1, 3};

// Pages from this code on are the vendor's: shown and saved as a dump.
constexpr uint8_t kVendorLogPages = 0x30;
// The page header: code, reserved, page length.
constexpr size_t kLogPageHeader = 4;

// True when the page asked for is decoded: a standard page, answered with at least its header.
bool LogPageDecoded(uint32_t page, std::span<const uint8_t> received);

struct LogParameter {
    uint16_t code;
    std::span<const uint8_t> value;   // as much of it as was received
};

// The parameters from byte 4 while a parameter header lies within both the
// page length and the bytes received; a value ends where either does.
std::vector<LogParameter> LogPageParameters(std::span<const uint8_t> page);

// The page area of the screen: 50 columns from column 15, rows 7 to 22, in
// 7 on 1. The heading stands on row 7; the parameter lines from row 9, so
// many at a time as the area shows, scrolled by the form.
constexpr int kLogAreaColumn = 15;
constexpr int kLogAreaWidth = 50;
constexpr int kLogHeadingRow = 7;
constexpr int kLogFirstLineRow = 9;
constexpr int kLogAreaRows = 16;
constexpr size_t kLogVisibleLines = 14;

struct LogPageLines {
    std::string heading;              // "Page 0x02    Parameter Code ..." from the area's column
    std::vector<std::string> lines;   // each parameter's code and value, a blank line after it
};

// A parameter's code at column 33 and its value bytes from column 48, eight
// to a line, further lines for a longer value.
LogPageLines LogPageLinesOf(std::span<const uint8_t> page);

// Fills the area and shows the heading and the lines from top on.
void LogPageDraw(const LogPageLines& page, size_t top);

// The output file's text: the heading line, then for each parameter two line
// ends, its code and its value bytes; no line end after the last.
std::string LogPageFileText(std::span<const uint8_t> page);
