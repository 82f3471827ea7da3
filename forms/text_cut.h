#pragma once

#include <cstring>
#include <string>
#include <string_view>

// At most limit characters of text, ending at a NUL.
inline std::string textcut(std::string_view text, size_t limit)
{
    std::string_view kept = text.substr(0, std::min(text.find('\0'), limit));
    return std::string(kept);
}

// Characters that need not be terminated: at most length of them, ending at a NUL.
inline std::string_view textbounded(const char* text, size_t length)
{
    return text == nullptr ? std::string_view() : std::string_view(text, strnlen(text, length));
}
