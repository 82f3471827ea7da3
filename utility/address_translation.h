#pragma once

// The Translate Address diagnostic page the Diagnostic and Reassign Blocks
// forms send: built from a logical block or from a physical sector, the
// limits of what its fields carry, and the drive's answer read back (where
// the address lies, the translated block or places).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr size_t kTranslatePageBytes = 14;
using TranslatePage = std::array<uint8_t, kTranslatePageBytes>;

struct PhysicalAddress {
    uint32_t cylinder = 0;   // 24 bits on the page
    uint8_t head = 0;
    uint32_t sector = 0;
};

TranslatePage TranslatePageFromLba(uint32_t lba);
TranslatePage TranslatePageFromPhysical(const PhysicalAddress& place);

// A form field and the largest value the page carries for it.
struct AddressLimit {
    const char* field;
    int64_t highest;
};
inline constexpr AddressLimit kLbaLimit{"LBA", 0xFFFFFFFF};
inline constexpr AddressLimit kCylinderLimit{"Cylinder", 0xFFFFFF};
inline constexpr AddressLimit kHeadLimit{"Head", 0xFF};
inline constexpr AddressLimit kSectorLimit{"Sector", 0xFFFFFFFF};

// nullptr when the values fit (lba or place is then set); otherwise the
// limit of the first value that does not, which is then refused with
// AddressLimitMessage.
const AddressLimit* LbaCheck(int64_t value, uint32_t& lba);
const AddressLimit* PhysicalAddressCheck(int64_t cylinder, int64_t head, int64_t sector, PhysicalAddress& place);
std::string AddressLimitMessage(const AddressLimit& limit);

// Where the answer says the address lies. An answer is usable only with
// page code 40h, a page length of at least 0Ah and its first 10 bytes
// received.
enum TranslateArea : uint8_t {
    translateUnusable,
    translatePlain,          // translated: a block or places follow
    translateSpareSector,    // byte 5: C0h
    translateSpareTrack,     // A0h
    translateReservedArea,   // 80h
};
TranslateArea TranslateAreaOf(std::span<const uint8_t> received);

// What the forms show for an answer that is not plain, by area (the
// Diagnostic form's text and the Reassign form's message box differ in one
// word); nullptr for a plain one.
constexpr const char* kDiagnosticAreaTexts[] = {
    "The drive's translation answer is not usable.",
    nullptr,
    "The selected address is a spare sector.",
    "The selected address is in a spare track.",
    "The selected address is in a reserved or defected area of the drive.",
};
constexpr const char* kReassignAreaTexts[] = {
    "The drive's translation answer is not usable.",
    nullptr,
    "The selected address is a spare sector.",
    "The selected address is in a spare track.",
    "The selected address is in a reserved or defective area of the drive.",
};

// The block of a plain answer to a translation from a physical sector; none
// for any other answer.
std::optional<uint32_t> TranslatedLba(std::span<const uint8_t> received);

// The places of an answer to a translation from a block: each whole 8-byte
// descriptor from byte 6 that starts within the page length and lies within
// the bytes received, with its offset.
struct TranslatedPlace {
    size_t offset;
    PhysicalAddress place;
};
std::vector<TranslatedPlace> TranslatedPlaces(std::span<const uint8_t> received);
