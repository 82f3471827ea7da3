#pragma once

// The values a form remembers in the option store between visits: the
// text a field starts with, the entry a box starts on, and the value put
// back when the form is left.

#include <cstdint>

#include "forms/option_store.h"
#include "forms/screen_definition.h"

// The field text as shown: the value remembered under the key, or the
// default, which the store then keeps. A missing key is stored with its default.
std::string rememberedtext(OptionStore& store, const Remembered& remembered, uint16_t maxLength);
// The value of the entry a box starts on, 16 bits (a box without a key: its default).
int rememberedchoice(OptionStore& store, const Remembered& remembered);

// The number, text or choice of the item (kind, id) put back under the key:
// a number in its size, a text with its terminator, a box's value in 16
// bits. Nothing is put for an item the screen does not have.
void rememberedput(OptionStore& store, Screen& screen, const Remembered& remembered, ItemKind kind, uint16_t id);
