#include "forms/numeric_rules.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kDecimalDigits = 10;

bool isx(char c) { return c == 'x' || c == 'X'; }

bool isdecimal(char c) { return c >= '0' && c <= '9'; }

bool ishexletter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool prefixed(std::string_view text) { return text.size() >= 2 && isx(text[1]); }

// Ten digits at most, and ten only when they begin with 0 to 3.
bool decimalfits(std::string_view digits)
{
    return digits.size() < kDecimalDigits || (digits.size() == kDecimalDigits && digits[0] <= '3');
}

// Removing the "x" at index 1 leaves a decimal text: only when it is one, and fits.
bool xremovable(std::string_view text)
{
    std::string_view rest = text.substr(2);
    if (!std::all_of(rest.begin(), rest.end(), isdecimal)) {
        return false;
    }
    std::string decimal = std::string(text.substr(0, 1)).append(rest);
    return decimalfits(decimal);
}

bool tendigitcandidate(std::string_view text, size_t cursor, char c, bool insert)
{
    size_t length = text.size();
    if (length < kDecimalDigits - 1) {
        return false;
    }
    char first = text[0];
    if (insert) {
        return length == kDecimalDigits || (cursor == 0 && c > '3') || (cursor != 0 && first > '3');
    }
    return (length == kDecimalDigits - 1 && cursor == kDecimalDigits - 1 && first > '3')
        || (length == kDecimalDigits && cursor == kDecimalDigits)
        || (length == kDecimalDigits && cursor == 0 && c > '3');
}

} // namespace

bool numericcharacteraccepted(std::string_view text, size_t cursor, char c, bool insert)
{
    size_t length = text.size();
    if (tendigitcandidate(text, cursor, c, insert) && !prefixed(text) && !isx(c)) {
        return false;
    }
    if (cursor <= 1 && length > 1 && prefixed(text)) {
        return false;   // nothing in front of or over the "0x"
    }
    if (isdecimal(c)) {
        return true;
    }
    bool leadingZero = length > 0 && text[0] == '0';
    if (ishexletter(c)) {
        return cursor >= 2 && leadingZero && prefixed(text);
    }
    return cursor == 1 && leadingZero && isx(c);
}

bool numericbackspaceallowed(std::string_view text, size_t cursor)
{
    size_t length = text.size();
    if (cursor == 1 && length > 1 && prefixed(text)) {
        return false;
    }
    return !(cursor == 2 && prefixed(text) && length > 2 && !xremovable(text));
}

bool numericdeleteallowed(std::string_view text, size_t cursor)
{
    size_t length = text.size();
    if (cursor == 0 && length > 1 && prefixed(text)) {
        return false;
    }
    return !(cursor == 1 && prefixed(text) && length > 2 && !xremovable(text));
}
