#pragma once

// Sense data as the program reads it: fixed format, 32 bytes, key in the
// low nibble of byte 2, ASC and ASCQ in bytes 12 and 13.

#include <array>
#include <cstdint>
#include <span>

using FixedSense = std::array<uint8_t, 32>;

// The first 32 bytes of the sense a device wrote, in fixed format: fixed
// sense is copied, descriptor sense (72h/73h) is rewritten with its key,
// ASC, ASCQ, information, command-specific and sense-key-specific fields.
FixedSense FixedSenseFrom(std::span<const uint8_t> raw);

// Current fixed-format sense of a key and additional sense code.
FixedSense FixedSenseOf(uint8_t key, uint8_t asc, uint8_t ascq);
