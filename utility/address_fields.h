#pragma once

// The address items the Diagnostic and Reassign Blocks forms share: the LBA
// field, or the cylinder, head and sector fields, each with its label, all
// on one row, built disabled and shown by the form's choice, and read with
// the limits of the Translate Address page.

#include <array>
#include <cstdint>

#include "forms/colour_names.h"
#include "forms/screen_definition.h"
#include "utility/address_translation.h"

constexpr uint16_t kAddressLbaFieldId = 1;
constexpr uint16_t kAddressCylinderFieldId = 2;
constexpr uint16_t kAddressHeadFieldId = 3;
constexpr uint16_t kAddressSectorFieldId = 4;

// Where a form puts its address items and the keys they are remembered under.
struct AddressRow {
    uint16_t row;
    uint16_t lbaLabelColumn;
    uint16_t firstLabelId;   // the LBA label; then the cylinder, head and sector labels
    const char* lbaKey;
    const char* cylinderKey;
    const char* headKey;
    const char* sectorKey;
};

// The four labels, LBA first.
constexpr std::array<FormItem, 4> AddressLabels(const AddressRow& a)
{
    return {
        formdisabled(formtext(a.firstLabelId, a.lbaLabelColumn, a.row, "LBA", kPlain)),
        formdisabled(formtext(a.firstLabelId + 1, 7, a.row, "Cylinder", kPlain)),
        formdisabled(formtext(a.firstLabelId + 2, 27, a.row, "Head", kPlain)),
        formdisabled(formtext(a.firstLabelId + 3, 39, a.row, "Sector", kPlain)),
    };
}

// The four fields, LBA first.
constexpr std::array<FormItem, 4> AddressFields(const AddressRow& a)
{
    return {
        formdisabled(formfield(kAddressLbaFieldId, 40, a.row, 11, 10, fieldNumeric,
                               {.key = a.lbaKey, .size = 4, .format = formatUnsigned})),
        formdisabled(formfield(kAddressCylinderFieldId, 16, a.row, 9, 8, fieldNumeric,
                               {.key = a.cylinderKey, .size = 4, .format = formatUnsigned})),
        formdisabled(formfield(kAddressHeadFieldId, 32, a.row, 5, 4, fieldNumeric,
                               {.key = a.headKey, .format = formatUnsigned})),
        formdisabled(formfield(kAddressSectorFieldId, 46, a.row, 11, 10, fieldNumeric,
                               {.key = a.sectorKey, .size = 4, .format = formatUnsigned})),
    };
}

// The LBA items, the physical ones, both or neither enabled (the caller draws).
void AddressItemsShow(Screen& screen, const AddressRow& a, bool lba, bool physical);

// The block, or the physical sector, the fields hold. False after a message
// box naming the first field whose value the page cannot carry and its
// limit; the focus is then on that field.
bool AddressFieldsRead(Screen& screen, bool physical, uint32_t& lba, PhysicalAddress& place);
