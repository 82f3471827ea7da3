#pragma once

// A drive log entry laid out field by field: bytes at their offsets, 16-
// and 32-bit fields little-endian as the drives store them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct EntryBuilder {
    explicit EntryBuilder(size_t length, uint8_t fill = 0) : bytes(length, fill) {}

    EntryBuilder& b(size_t at, uint8_t value)
    {
        bytes[at] = value;
        return *this;
    }
    EntryBuilder& w(size_t at, uint16_t value)
    {
        return b(at, static_cast<uint8_t>(value)).b(at + 1, static_cast<uint8_t>(value >> 8));
    }
    EntryBuilder& l(size_t at, uint32_t value)
    {
        return w(at, static_cast<uint16_t>(value)).w(at + 2, static_cast<uint16_t>(value >> 16));
    }
    // A 16-bit field most significant byte first.
    EntryBuilder& bigWord(size_t at, uint16_t value)
    {
        return b(at, static_cast<uint8_t>(value >> 8)).b(at + 1, static_cast<uint8_t>(value));
    }
    EntryBuilder& text(size_t at, const char* chars)
    {
        std::memcpy(&bytes[at], chars, std::strlen(chars));
        return *this;
    }
    // Bytes first, first + 1, ... from an offset.
    EntryBuilder& ramp(size_t at, size_t count, uint8_t first)
    {
        for (size_t i = 0; i < count; ++i)
            bytes[at + i] = static_cast<uint8_t>(first + i);
        return *this;
    }

    std::vector<uint8_t> bytes;
};
