#pragma once

// printf-style formatting as the DOS run time printed: the same as the C
// library except that an exponent always has at least three digits
// (1.31072e+005). Supports the flags, width, precision (also *), the length
// modifiers hh h l ll L z j t and the conversions d i u o x X c s p e E f F g G %.

#include <cstdarg>
#include <string>

std::string DosFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string DosFormatList(const char* format, va_list arguments);
// A real number the C library printed in exponent form, with its exponent
// widened to three digits; other text unchanged.
std::string DosWidenExponent(std::string text);
