#pragma once

// The message box over rows 16 to 25: centred lines from row 17, the 32
// sense bytes on rows 19 and 20 when given, with a note on them (their sense
// key and code in words) centred on row 21, "Press a key to continue." on
// row 24. Answers the key that closed it (the scan code of an extended key).

#include <cstdint>
#include <array>
#include <string_view>

constexpr size_t kMessageDumpBytes = 32;

int messagebox(int foreground, int background, std::string_view text,
               const std::array<uint8_t, kMessageDumpBytes>* dump = nullptr, std::string_view dumpNote = {});
// The box with a question and its own prompt on row 24 in place of
// "Press a key to continue.". Answers the byte of a plain key, or
// kExtendedAnswer for an extended key (whose scan code is never taken for
// a letter).
constexpr int kExtendedAnswer = -1;
int questionbox(int foreground, int background, std::string_view text, std::string_view prompt);
// A question before something that cannot be undone, in the failure box's
// colours: true only for a plain Y or y. The box's rows are cleared after it.
bool confirmbox(std::string_view text, std::string_view prompt);
// The box of a failure: 7 on 4.
int failurebox(std::string_view text, const std::array<uint8_t, kMessageDumpBytes>* dump = nullptr,
               std::string_view dumpNote = {});
// The box that informs: 7 on 1.
int noticebox(std::string_view text);
