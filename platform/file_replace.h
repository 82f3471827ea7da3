#pragma once

// Whole binary files: read one into memory, or replace one atomically, so
// that a crash or a full disk half-way leaves the previous file as it was.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_code.h"

// rcOk with the file's bytes; rcFailed when it cannot be opened or read, or
// holds more than maxBytes; rcNoMemory when no memory is left for it.
ResultCode FileReadWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// Writes bytes to a new file beside path, flushes it to the disk and renames
// it over path. rcOk when path now holds exactly these bytes; rcFailed
// otherwise, with the old file (if any) untouched and no new file left behind.
// A path that names anything but a regular file (a device, a FIFO, a folder)
// is refused as it is. A signal that would end the program meanwhile (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT) acts once the file is in place or the new one gone.
ResultCode FileReplaceAtomically(const std::string& path, std::span<const uint8_t> bytes);
// The same for the characters of a text.
ResultCode FileReplaceAtomically(const std::string& path, std::string_view text);
