#pragma once

// Multi-byte fields of bytes that leave or enter the program: CDBs and SCSI
// data are big-endian, the drives' reserved-area data little-endian.

#include <cstdint>

constexpr uint16_t ReadBe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
constexpr uint32_t ReadBe24(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}
constexpr uint32_t ReadBe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | ReadBe24(p + 1);
}
constexpr void WriteBe16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}
constexpr void WriteBe24(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value >> 16);
    WriteBe16(p + 1, static_cast<uint16_t>(value));
}
constexpr void WriteBe32(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value >> 24);
    WriteBe24(p + 1, value);
}
constexpr uint16_t ReadLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[1] << 8 | p[0]);
}
constexpr uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(ReadLe16(p + 2)) << 16 | ReadLe16(p);
}
constexpr void WriteLe16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}
constexpr void WriteLe32(uint8_t* p, uint32_t value)
{
    WriteLe16(p, static_cast<uint16_t>(value));
    WriteLe16(p + 2, static_cast<uint16_t>(value >> 16));
}
