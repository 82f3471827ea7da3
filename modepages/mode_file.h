#pragma once

// The mode data as a text file (MODEFILE.DAT): every byte as two
// upper-case hexadecimal digits and a blank; the header and block
// descriptor on the first line, then a line per page. Bytes held after the
// last whole page (data cut at 255 bytes) make a last line of their own.
// Lines end in CR LF. A reader takes any hexadecimal bytes separated by
// white space.

#include <cstddef>
#include <string>

#include "modepages/mode_data.h"
#include "modepages/mode_result.h"

std::string ModeFileText(const ModeSensed& held);
// modeFileOpen, modeFileWrite (a write or the close failed) or modeOk.
ModeResult ModeFileSave(const std::string& path, const ModeSensed& held);

// Collects a file's bytes one character at a time: tokens of one or two
// hexadecimal digits between white space, at most 255 of them; once full
// the rest is ignored.
class ModeFileReader {
public:
    // False once a token is anything but a one- or two-digit hexadecimal byte.
    bool take(char c);
    // The end of the text; false when it held a bad token.
    bool finish();
    bool full() const { return count_ == kModeBufferLength; }
    const ModeBuffer& bytes() const { return bytes_; }
    size_t count() const { return count_; }

private:
    void push();

    ModeBuffer bytes_{};
    size_t count_ = 0;
    unsigned digits_ = 0;
    unsigned value_ = 0;
    bool bad_ = false;
};

// The bytes become the held data only when there are at least as many as
// the held data's length and they walk to the same pages; otherwise the
// held data stays as it was (modeNotSensed, modeFileLayout).
ModeResult ModeFileTake(const ModeFileReader& reader, ModeSensed& held);
// Reads the file (a regular file only) and takes it: modeFileOpen,
// modeFileToken, or the answer of ModeFileTake.
ModeResult ModeFileLoad(const std::string& path, ModeSensed& held);
