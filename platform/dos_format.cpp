#include "platform/dos_format.h"

#include <cctype>
#include <cstdio>
#include <cstddef>
#include <cstring>

namespace {

struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;
    char kind = 0;
};

std::string Printed(const char* format, auto value)
{
    int size = std::snprintf(nullptr, 0, format, value);
    if (size <= 0)
        return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<size_t>(size));
    return text;
}

} // namespace

std::string DosWidenExponent(std::string text)
{
    size_t e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size())
        return text;
    size_t digits = e + 2;
    if (text.size() - digits < 3)
        text.insert(digits, 3 - (text.size() - digits), '0');
    return text;
}

namespace {

// Pads an exponent form to the width, the way the flags ask.
std::string Padded(std::string text, const Conversion& c)
{
    if (c.width < 0 || text.size() >= static_cast<size_t>(c.width))
        return text;
    size_t pad = static_cast<size_t>(c.width) - text.size();
    if (c.flags.find('-') != std::string::npos)
        return text.append(pad, ' ');
    bool finite = std::isdigit(static_cast<unsigned char>(text.back())) != 0;
    if (c.flags.find('0') != std::string::npos && finite) {
        size_t at = (text[0] == '+' || text[0] == '-' || text[0] == ' ') ? 1 : 0;
        return text.insert(at, pad, '0');
    }
    return text.insert(0, pad, ' ');
}

std::string Directive(const Conversion& c, bool withWidth)
{
    std::string directive = "%" + c.flags;
    if (withWidth && c.width >= 0)
        directive += std::to_string(c.width);
    if (c.precision >= 0) {
        directive += '.';
        directive += std::to_string(c.precision);
    }
    return directive + c.length + c.kind;
}

std::string Integer(const Conversion& c, va_list& arguments)
{
    std::string directive = Directive(c, true);
    bool isSigned = c.kind == 'd' || c.kind == 'i';
    const std::string& l = c.length;
    if (l == "ll" || l == "j" || l == "z" || l == "t" || l == "l") {
        if (l == "ll" || l == "j")
            return isSigned ? Printed(directive.c_str(), va_arg(arguments, long long))
                            : Printed(directive.c_str(), va_arg(arguments, unsigned long long));
        if (l == "z")
            return Printed(directive.c_str(), va_arg(arguments, size_t));
        if (l == "t")
            return Printed(directive.c_str(), va_arg(arguments, ptrdiff_t));
        return isSigned ? Printed(directive.c_str(), va_arg(arguments, long))
                        : Printed(directive.c_str(), va_arg(arguments, unsigned long));
    }
    // hh, h and none travel as int.
    return isSigned ? Printed(directive.c_str(), va_arg(arguments, int))
                    : Printed(directive.c_str(), va_arg(arguments, unsigned int));
}

std::string Real(const Conversion& c, va_list& arguments)
{
    bool exponent = std::strchr("eEgG", c.kind) != nullptr;
    std::string directive = Directive(c, !exponent);
    std::string text = c.length == "L" ? Printed(directive.c_str(), va_arg(arguments, long double))
                                       : Printed(directive.c_str(), va_arg(arguments, double));
    if (!exponent)
        return text;
    return Padded(DosWidenExponent(std::move(text)), c);
}

} // namespace

std::string DosFormatList(const char* format, va_list arguments)
{
    std::string out;
    va_list args;
    va_copy(args, arguments);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        Conversion c;
        ++p;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            c.flags += *p++;
        if (*p == '*') {
            c.width = va_arg(args, int);
            if (c.width < 0) {
                c.flags += '-';
                c.width = -c.width;
            }
            ++p;
        } else if (std::isdigit(static_cast<unsigned char>(*p))) {
            c.width = 0;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                c.width = c.width * 10 + (*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            c.precision = 0;
            if (*p == '*') {
                c.precision = va_arg(args, int);
                ++p;
            } else {
                while (std::isdigit(static_cast<unsigned char>(*p)))
                    c.precision = c.precision * 10 + (*p++ - '0');
            }
        }
        while (*p != '\0' && std::strchr("hlLzjt", *p) != nullptr)
            c.length += *p++;
        c.kind = *p;
        switch (c.kind) {
        case '%': out += '%'; break;
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': out += Integer(c, args); break;
        case 'c': out += Printed(Directive(c, true).c_str(), va_arg(args, int)); break;
        case 's': out += Printed(Directive(c, true).c_str(), va_arg(args, const char*)); break;
        case 'p': out += Printed(Directive(c, true).c_str(), va_arg(args, void*)); break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': out += Real(c, args); break;
        default:
            va_end(args);
            return out;   // unknown conversion or the format's end: stop here
        }
    }
    va_end(args);
    return out;
}

std::string DosFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = DosFormatList(format, arguments);
    va_end(arguments);
    return text;
}
