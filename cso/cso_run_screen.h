#pragma once

// The run screen: text items only. Per SCSI ID t the items 6t + k show the
// target number, bytes read, bytes written, errors, last unit error code
// and miscompare tests; 103 the elapsed time, 200 the status line, 201 the
// prompt and 202 the closing notice.

#include <cstdint>
#include <memory>
#include <string_view>

#include "cso/cso_target.h"
#include "forms/screen.h"

enum CsoTargetColumn : uint16_t {
    columnTarget = 0,
    columnBytesRead = 1,
    columnBytesWritten = 2,
    columnErrors = 3,
    columnUnitError = 4,
    columnMiscompares = 5,
};

constexpr uint16_t kCsoElapsedId = 103;
constexpr uint16_t kCsoStatusId = 200;
constexpr uint16_t kCsoPromptId = 201;
constexpr uint16_t kCsoFinishedId = 202;

constexpr uint16_t CsoTargetItem(uint8_t target, CsoTargetColumn column)
{
    return static_cast<uint16_t>(6 * target + column);
}

// nullptr when an item cannot be made.
std::unique_ptr<Screen> CsoRunScreenBuild();

// The status line, drawn at once; the same text again costs nothing.
void CsoStatusShow(CsoRunState& run, std::string_view text);
// "Press a key to <what>." on the prompt line until a key comes.
void CsoPrompt(Screen& screen, std::string_view what);
