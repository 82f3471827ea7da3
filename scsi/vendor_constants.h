#pragma once

// Values the vendor drive families expect from the program.

#include <cstdint>

// Log Sense CDB bytes 3 and 4 (most significant first) that unlock the
// vendor log data of the log-page drive families.
constexpr uint16_t kVendorLogQualifier = 0x5A4C;

// Write Buffer offset that drives of class 9 require with every microcode chunk.
constexpr int16_t kDownloadKeyClass = 9;
constexpr uint32_t kClass9DownloadKey = 0x9C0DE5;
