#pragma once

// A page form of the mode page editor as one constant table: each row is a
// field of the page with its label and where it stands, where its bits lie,
// how it is shown and where. Bytes count from the page's code byte; the
// header form counts from the first byte of the mode data.
//
//   constexpr ModeField kFields[] = {
//       ModeBitRow(1001, "AWRE", {6, 11}, 2, 7, {16, 11}),
//       ModeNumberRow(1009, "Read Retry Count", {5, 15}, 3, 1, {30, 15}, 5, 4),
//   };
//   extern const ModePageForm kModePage01h = {0x01, "Mode Page 1h", kFields};
//
// Field items get the ids of their rows, labels the ids from
// kModeFirstLabelId in label order. Fields are added, tabbed through and
// written back in the order of the rows.

#include <cstdint>
#include <span>

enum ModeFieldKind : uint8_t {
    modeBit,       // one bit: a box "0" / "1", toggled by Space
    modeTwoBit,    // two bits: a box "00b" to "11b"
    modeFourBit,   // four bits entered as a number up to 15
    modeNumber,    // whole bytes, most significant first, entered as a number
    modeText,      // one byte shown as a number, never editable
    modeMethod,    // four bits chosen from the reporting methods' box
    modeHexText,   // bytes shown as hexadecimal digits (7 on 1), never editable
};

enum ModeFieldFlags : uint8_t {
    modeFieldFixed = 0x01,           // shown as text whatever the mask says
    modeFieldAlwaysEditable = 0x02,  // editable whatever the mask says
    modeFieldHexSuffix = 0x04,       // hexadecimal text ends in "h"
};

struct ModePlace {
    uint8_t column;
    uint8_t row;
};

struct ModeField {
    uint16_t id;
    const char* label;
    ModePlace labelAt;
    uint8_t byte;      // first byte of the field
    uint8_t bit;       // lowest bit of a bit group within its byte
    uint8_t bytes;     // bytes the field covers
    ModeFieldKind kind;
    ModePlace at;      // the field's item
    uint8_t width;     // entry field width, or the length of its text
    uint8_t maximum;   // entry field maximum length
    uint8_t flags;     // ModeFieldFlags
};

enum ModeFormFlags : uint8_t {
    modeFormHeader = 0x01,    // the header and block descriptor, counted from mode data byte 0
    modeFormRelabel = 0x02,   // labels are removed and added again on every build
};

struct ModePageForm {
    uint8_t pageCode;                       // the page Mode Sense asks for
    const char* helpTopic;
    std::span<const ModeField> fields;
    std::span<const uint8_t> labelOrder{};  // rows in the order their labels are added; empty: row order
    const char* selectLegend = " Select";   // beside "F4"
    uint8_t flags = 0;                      // ModeFormFlags
};

constexpr uint16_t kModeFirstLabelId = 12;
constexpr ModePlace kModeSelectKeyAt = {36, 24};
constexpr ModePlace kModeSelectLegendAt = {38, 24};

constexpr ModeField ModeBitRow(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, uint8_t bit,
                               ModePlace at, uint8_t flags = 0)
{
    return {id, label, labelAt, byte, bit, 1, modeBit, at, 1, 1, flags};
}

// Bits bit + 1 and bit.
constexpr ModeField ModeTwoBitRow(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, uint8_t bit,
                                  ModePlace at)
{
    return {id, label, labelAt, byte, bit, 1, modeTwoBit, at, 3, 3, 0};
}

// Bits bit + 3 to bit.
constexpr ModeField ModeFourBitRow(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, uint8_t bit,
                                   ModePlace at, uint8_t width, uint8_t maximum)
{
    return {id, label, labelAt, byte, bit, 1, modeFourBit, at, width, maximum, 0};
}

constexpr ModeField ModeNumberRow(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, uint8_t bytes,
                                  ModePlace at, uint8_t width, uint8_t maximum, uint8_t flags = 0)
{
    return {id, label, labelAt, byte, 0, bytes, modeNumber, at, width, maximum, flags};
}

constexpr ModeField ModeTextRow(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, ModePlace at,
                                uint8_t width)
{
    return {id, label, labelAt, byte, 0, 1, modeText, at, width, width, modeFieldFixed};
}

// Bits bit + 3 to bit.
constexpr ModeField ModeMethodRow(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, uint8_t bit,
                                  ModePlace at)
{
    return {id, label, labelAt, byte, bit, 1, modeMethod, at, 1, 1, 0};
}

constexpr ModeField ModeHexRow(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, uint8_t bytes,
                               ModePlace at, uint8_t flags = 0)
{
    uint8_t length = static_cast<uint8_t>(2 + 2 * bytes + ((flags & modeFieldHexSuffix) ? 1 : 0));
    return {id, label, labelAt, byte, 0, bytes, modeHexText, at, length, length,
            static_cast<uint8_t>(flags | modeFieldFixed)};
}

// Bits the field holds: 1, 2 or 4 for a bit group, eight per byte otherwise.
constexpr unsigned ModeFieldBits(const ModeField& field)
{
    switch (field.kind) {
    case modeBit: return 1;
    case modeTwoBit: return 2;
    case modeFourBit:
    case modeMethod: return 4;
    case modeNumber:
    case modeText:
    case modeHexText: break;
    }
    return 8u * field.bytes;
}

// The row whose label is the n-th added (label id kModeFirstLabelId + n).
constexpr size_t ModeLabelRow(const ModePageForm& form, size_t n)
{
    return form.labelOrder.empty() ? n : form.labelOrder[n];
}
