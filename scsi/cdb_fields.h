#pragma once

// Big-endian fields of a CDB or of a parameter list the builders lay out.

#include <cstddef>
#include <cstdint>
#include <span>

inline void PutBig16(std::span<uint8_t> bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 1] = static_cast<uint8_t>(value);
}

// The value's low 24 bits.
inline void PutBig24(std::span<uint8_t> bytes, size_t offset, uint32_t value)
{
    bytes[offset] = static_cast<uint8_t>(value >> 16);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 2] = static_cast<uint8_t>(value);
}

inline void PutBig32(std::span<uint8_t> bytes, size_t offset, uint32_t value)
{
    bytes[offset] = static_cast<uint8_t>(value >> 24);
    PutBig24(bytes, offset + 1, value);
}
