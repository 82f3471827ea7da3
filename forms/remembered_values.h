#pragma once

// The values a form remembers in the option store between visits, as a
// constant table beside its screen definition: one row per entry field (in
// the order of the definition's fields) and one per selection box.
//
//   constexpr RememberedField kRemembered[] = {{"TargetID", 2, formatDecimal, 0, nullptr},
//                                              {"SeekLBA", 4, formatDecimal, 0, nullptr}};
//   constexpr RememberedBox kRememberedBoxes[] = {{"PreFetchImmed", 1}};
//   screen = screenbuild(kForm, rememberedstart(store, kRemembered, kRememberedBoxes));
//   ... on leaving: rememberedsave(store, *screen, kForm, kRemembered, kRememberedBoxes);

#include <cstdint>
#include <span>

#include "forms/option_store.h"
#include "forms/screen_definition.h"

enum NumberFormat : uint8_t {
    formatDecimal,    // "%d", "%ld"
    formatUnsigned,   // "%u", "%lu"
    formatHex2,       // "0x%02X"
    formatHex6,       // "0x%06lX"
    formatText,       // the field holds a text, not a number
};

struct RememberedField {
    const char* key;            // nullptr: the field starts empty and is not kept
    uint16_t size;              // 2 or 4 bytes for a number
    NumberFormat format;
    uint32_t defaultValue;
    const char* defaultText;    // formatText
};

// A box's remembered choice: the value of its current entry, 16 bits.
struct RememberedBox {
    const char* key;            // nullptr: the box starts on its first entry and is not kept
    uint16_t defaultChoice;
};

// The field texts as shown: the value remembered under the key, or the
// default, which the store then keeps. A missing key is stored with its default.
std::string rememberedtext(OptionStore& store, const RememberedField& field, uint16_t maxLength);
int rememberedchoice(OptionStore& store, const RememberedBox& box);

// Start values for screenbuild, read from the store in build order.
ScreenStartValues rememberedstart(OptionStore& store, const ScreenDefinition& definition,
                                  std::span<const RememberedField> fields, std::span<const RememberedBox> boxes);

// Numbers, texts and choices of the screen put back under their keys.
void rememberedsave(OptionStore& store, Screen& screen, const ScreenDefinition& definition,
                    std::span<const RememberedField> fields, std::span<const RememberedBox> boxes);
