#pragma once

// What the reserved-area dump keeps about its run and its drive for the
// head of the comma-separated file: the run's date and time (set by the
// dump's driver) and the drive's plant, serial number and assembly part
// number (set by the identification section).

#include <array>
#include <cstdint>
#include <string>

constexpr size_t kSummaryFieldLength = 20;

struct DumpSummary {
    std::string timeText;   // hh:mm:ss
    uint16_t month = 0;
    uint16_t year = 0;      // two digits
    uint16_t day = 0;
    std::array<uint8_t, kSummaryFieldLength> plant{};      // 4 used
    std::array<uint8_t, kSummaryFieldLength> serial{};     // 10 used
    std::array<uint8_t, kSummaryFieldLength> assembly{};   // 12 used
};
