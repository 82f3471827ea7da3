#pragma once

// Code page 437, the character set of the PC text screen, and Unicode.

#include <cstdint>

// The glyph a screen byte shows. Byte 00h shows as a blank, as on the PC.
char32_t Cp437ToUnicode(uint8_t byte);

// The byte of a typed character, or -1 when code page 437 has no such glyph.
int UnicodeToCp437(char32_t character);
