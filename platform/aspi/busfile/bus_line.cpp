#include "platform/aspi/busfile/bus_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/aspi/url_credentials.h"

namespace {

constexpr size_t kShownLimit = 40;

std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        if (line[at] == '#') {
            break;
        }
        size_t end = line.find_first_of(" \t\r", at);
        end = end == std::string_view::npos ? line.size() : end;
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

} // namespace

bool BusSameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

bool BusPrintable(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
}

std::string BusShown(std::string_view text)
{
    std::string shown = "\"";
    for (char c : text.substr(0, kShownLimit)) {
        if (!BusPrintable(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            shown += hex;
        } else {
            shown += c;
        }
    }
    shown += text.size() > kShownLimit ? "...\"" : "\"";
    return shown;
}

std::string BusShownWord(std::string_view word) { return BusShown(UrlWithoutCredentials(word)); }

bool BusNumberOf(std::string_view word, uint64_t& value)
{
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    return !word.empty() && error == std::errc{} && end == word.data() + word.size();
}

BusLineReader::BusLineReader(std::string_view fileName, int lineNumber, std::string_view line)
    : fileName_(fileName), lineNumber_(lineNumber), words_(wordsOf(line))
{
}

void BusLineReader::expected(const std::string& what)
{
    if (failed()) {
        return;
    }
    std::string found = atEnd() ? "the end of the line" : BusShownWord(words_[next_]);
    fail("expected " + what + ", found " + found);
}

void BusLineReader::fail(const std::string& text)
{
    if (!failed()) {
        fault_ = "Bus file " + BusShown(fileName_) + ", line " + std::to_string(lineNumber_) + ": " + text + ".";
    }
}

std::string_view BusLineReader::word() { return failed() || atEnd() ? std::string_view{} : words_[next_++]; }

std::string BusLineReader::words(size_t count) const
{
    std::string joined;
    for (size_t i = next_; i < next_ + count; ++i) {
        if (i != next_) {
            joined += ' ';
        }
        joined.append(words_[i]);
    }
    return joined;
}

uint64_t BusLineReader::number(uint64_t low, uint64_t high, const std::string& what)
{
    uint64_t value = 0;
    if (failed() || atEnd() || !BusNumberOf(words_[next_], value) || value < low || value > high) {
        expected(what + " from " + std::to_string(low) + " to " + std::to_string(high));
        return low;
    }
    ++next_;
    return value;
}

void BusLineReader::end()
{
    if (!atEnd()) {
        expected("the end of the line");
    }
}
