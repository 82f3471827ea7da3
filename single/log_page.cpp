#include "single/log_page.h"

#include <algorithm>

#include "forms/colour_names.h"
#include "forms/display.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/dos_format.h"

namespace {

constexpr size_t kParameterHeader = 4;
constexpr size_t kValueBytesPerLine = 8;
// From the area's column: the code stands at column 33, the value at column 48.
constexpr size_t kCodeOffset = 18;
constexpr size_t kValueOffset = 33;

std::string hexof(std::span<const uint8_t> bytes)
{
    std::string text;
    for (uint8_t byte : bytes) {
        text += DosFormat("%02x", byte);
    }
    return text;
}

// A parameter's line up to its value.
std::string codeof(uint16_t code)
{
    std::string line = std::string(kCodeOffset, ' ') + DosFormat("%04x", code);
    line.resize(kValueOffset, ' ');
    return line;
}

std::string headingof(std::span<const uint8_t> page)
{
    return DosFormat("Page 0x%02x    Parameter Code       Value", page.empty() ? 0 : page[0]);
}

} // namespace

bool LogPageDecoded(uint32_t page, std::span<const uint8_t> received)
{
    return page < kVendorLogPages && received.size() >= kLogPageHeader;
}

std::vector<LogParameter> LogPageParameters(std::span<const uint8_t> page)
{
    std::vector<LogParameter> parameters;
    if (page.size() < kLogPageHeader) {
        return parameters;
    }
    const size_t end = std::min(page.size(), kLogPageHeader + ReadBe16(&page[2]));
    for (size_t offset = kLogPageHeader; offset + kParameterHeader <= end;) {
        const size_t length = page[offset + 3];
        const size_t value = offset + kParameterHeader;
        parameters.push_back({ReadBe16(&page[offset]), page.subspan(value, std::min(length, end - value))});
        offset = value + length;
    }
    return parameters;
}

LogPageLines LogPageLinesOf(std::span<const uint8_t> page)
{
    LogPageLines lines;
    lines.heading = headingof(page);
    for (const LogParameter& parameter : LogPageParameters(page)) {
        std::span<const uint8_t> value = parameter.value;
        std::string line = codeof(parameter.code);
        do {
            const size_t part = std::min(value.size(), kValueBytesPerLine);
            lines.lines.push_back(line + hexof(value.first(part)));
            value = value.subspan(part);
            line.assign(kValueOffset, ' ');
        } while (!value.empty());
        lines.lines.emplace_back();
    }
    return lines;
}

void LogPageDraw(const LogPageLines& page, size_t top)
{
    areafill(kNoticeBox.foreground, kNoticeBox.background, kLogAreaColumn, kLogHeadingRow, kLogAreaWidth,
             kLogAreaRows);
    ConsoleSetForeground(kNoticeBox.foreground);
    ConsoleSetBackground(kNoticeBox.background);
    ConsoleMoveTo(kLogHeadingRow, kLogAreaColumn);
    ConsoleWrite(page.heading);
    for (size_t n = 0; n < kLogVisibleLines && top + n < page.lines.size(); ++n) {
        ConsoleMoveTo(kLogFirstLineRow + static_cast<int>(n), kLogAreaColumn);
        ConsoleWrite(page.lines[top + n]);
    }
}

std::string LogPageFileText(std::span<const uint8_t> page)
{
    std::string text = headingof(page);
    for (const LogParameter& parameter : LogPageParameters(page)) {
        text += "\n\n" + codeof(parameter.code) + hexof(parameter.value);
    }
    return text;
}
