#pragma once

// The model table: which drive family, drive class, interface kind and log
// block size a drive's identification names. A drive is matched by its load
// ID (Inquiry page 03h bytes 8 to 11), else by a prefix of its product
// identification (standard Inquiry bytes 16 to 31), else by its world-wide
// name (NAA type 5, from Inquiry page 83h). Some product identifications
// stand for a fixed world-wide name, which is then matched as one.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

struct DriveFamily {
    const char* name;          // shown in the target list (at most 26 characters)
    int16_t driveClass;        // 9 to 16
    uint16_t interfaceKind;    // InterfaceKind values 1 to 3
    uint16_t logBlockSize;     // bytes per reserved-area block; 0 for the log-page classes
};

// What a world-wide name is matched by: the 24-bit company identifier
// (the nibbles after the NAA nibble), byte 4 (model) and byte 5 (interface).
struct WorldWideNameKey {
    uint32_t companyId = 0;
    uint8_t modelByte = 0;
    uint8_t interfaceByte = 0;
    friend bool operator==(const WorldWideNameKey&, const WorldWideNameKey&) = default;
};

using WorldWideName = std::array<uint8_t, 8>;

// The identification the bus scan gathers from a drive.
struct DriveIdentification {
    uint32_t loadId = 0;                        // 0: page 03h not read
    std::array<uint8_t, 16> productId{};        // standard Inquiry bytes 16 to 31
    std::optional<WorldWideName> worldWideName; // the 8 bytes from the first 50h 05h of page 83h
};

// The family of the first row that matches, in the order load ID, product
// identification, world-wide name; nullptr when none does ("Unknown").
const DriveFamily* DriveModelLookup(const DriveIdentification& drive);

WorldWideNameKey WorldWideNameKeyOf(const WorldWideName& name);

// The families of the table, in class order.
std::span<const DriveFamily> DriveFamilies();

// The load ID of the family whose counters block carries the per-head
// GMR reset and dummy write counts.
constexpr uint32_t kGmrCountersLoadId = 0x510C0D01;
