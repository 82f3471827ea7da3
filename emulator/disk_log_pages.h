#pragma once

// The log pages every emulated disk starts with: write and read error
// counters (the read page with a parameter of no value at its end, longer
// than a screen holds), temperature, and a vendor page 30h.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

std::map<uint8_t, std::vector<uint8_t>> StandardLogPages();

// Pages below this code are lists of parameters; the vendor's pages from here on are not.
constexpr uint8_t kVendorLogPage = 0x30;

// The page with every parameter value zero (header, codes and lengths kept),
// as a reset leaves a page of parameters and as its default values read.
std::vector<uint8_t> LogPageZeroed(std::span<const uint8_t> page);
