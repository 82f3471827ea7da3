#pragma once

// Sense in words: the standard names of the sense keys and of the additional
// sense codes and qualifiers, for the screens that show sense bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A description never grows past this, so it fits one row of the message box.
constexpr size_t kSenseDescriptionLimit = 70;

// "MEDIUM ERROR" and the like; the low four bits of key count.
std::string_view SenseKeyName(uint8_t key);

// "Unrecovered read error" for 11h/00h; the numbered ranges carry their
// number ("Diagnostic failure on component 85h"); vendor specific and unknown
// codes say so with the two bytes.
std::string AdditionalSenseText(uint8_t asc, uint8_t ascq);

// "MEDIUM ERROR: Unrecovered read error" for fixed-format (70h, 71h) and
// descriptor-format (72h, 73h) sense; the key alone when the bytes stop before
// the codes; empty for anything else.
std::string SenseDescription(std::span<const uint8_t> sense);
