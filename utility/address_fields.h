#pragma once

// The address fields the Diagnostic and Reassign Blocks forms share: the
// LBA field, or the cylinder, head and sector fields, shown by the form's
// choice with their labels, and read with the limits of the Translate
// Address page.

#include <cstdint>
#include <span>

#include "forms/screen.h"
#include "utility/address_translation.h"

constexpr uint16_t kAddressLbaFieldId = 1;
constexpr uint16_t kAddressCylinderFieldId = 2;
constexpr uint16_t kAddressHeadFieldId = 3;
constexpr uint16_t kAddressSectorFieldId = 4;

// An item of a form by kind and id.
struct ItemName {
    ItemKind kind;
    uint16_t id;
};

// Enables or disables every item named (the caller draws).
void ItemsEnable(Screen& screen, std::span<const ItemName> items, bool enabled);

// The block, or the physical sector, the fields hold. False after a message
// box naming the first field whose value the page cannot carry and its
// limit; the focus is then on that field.
bool AddressFieldsRead(Screen& screen, bool physical, uint32_t& lba, PhysicalAddress& place);
