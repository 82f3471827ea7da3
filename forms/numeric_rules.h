#pragma once

// What a numeric entry field accepts, so that its text stays a decimal
// number of at most ten digits that fits 32 bits, or "0x" and hexadecimal digits.

#include <cstddef>
#include <string_view>

bool numericcharacteraccepted(std::string_view text, size_t cursor, char c, bool insert);
bool numericbackspaceallowed(std::string_view text, size_t cursor);
bool numericdeleteallowed(std::string_view text, size_t cursor);
