#pragma once

// One line of a bus description file as its statements read it: words
// split at blanks and tabs up to a "#", keywords without regard to case,
// numbers decimal or hexadecimal after "0x". The first fault of a line
// wins and names the file, the line and what was expected.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True when two keywords are the same without regard to case.
bool BusSameWord(std::string_view a, std::string_view b);

// True for a byte a message shows as it is, not as \xNN.
bool BusPrintable(char c);

// A text as a message shows it: quoted, shortened, non-printing bytes as \xNN.
std::string BusShown(std::string_view text);

// A word of the file as a message shows it: as BusShown, a URL without credentials.
std::string BusShownWord(std::string_view word);

// Decimal, or hexadecimal after "0x"; false unless the whole word is one.
bool BusNumberOf(std::string_view word, uint64_t& value);

class BusLineReader {
public:
    BusLineReader(std::string_view fileName, int lineNumber, std::string_view line);

    bool failed() const { return !fault_.empty(); }
    const std::string& fault() const { return fault_; }
    int lineNumber() const { return lineNumber_; }
    bool atEnd() const { return next_ >= words_.size(); }

    // Fails with "expected WHAT, found" the next word or the end of the line.
    void expected(const std::string& what);
    void fail(const std::string& text);

    // The next word (taken), or empty at the end or after a fault.
    std::string_view word();
    std::string_view peek() const { return atEnd() ? std::string_view{} : words_[next_]; }
    size_t remaining() const { return failed() ? 0 : words_.size() - next_; }
    void skip(size_t count) { next_ += count; }
    // The next count words joined by single blanks.
    std::string words(size_t count) const;

    // The next word as a number from low to high (taken); low after a fault.
    uint64_t number(uint64_t low, uint64_t high, const std::string& what);
    // Fails unless the line has no more words.
    void end();

private:
    std::string_view fileName_;
    int lineNumber_;
    std::vector<std::string_view> words_;
    size_t next_ = 0;
    std::string fault_;
};
