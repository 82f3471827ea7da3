#pragma once

// The data files a command form moves a block of bytes through: BINARY (the
// raw bytes), ZEPHALIN (a paginated hexadecimal dump in DOS text) and Text
// (hexadecimal byte values, read only). A file is written only once its bytes
// are in memory, as a new file renamed over the old one, so a failed write
// leaves the old file as it was. Readers take CR LF and LF line ends.

#include <cstdint>
#include <span>
#include <string>

#include "platform/result_code.h"

enum DataFileType : uint16_t {
    dataFileBinary = 0,
    dataFileZephalin = 1,
    dataFileText = 2,
};

// The selection box entries, by type. A form that writes its file offers the
// first kDataFileWrittenTypes of them.
constexpr char kDataFileTypeTexts[][9] = {"BINARY", "ZEPHALIN", "Text"};
constexpr uint16_t kDataFileWrittenTypes = 2;

// The ZEPHALIN dump of the bytes, line ends CR LF.
std::string ZephalinDumpText(std::span<const uint8_t> bytes);

// rcOk when path holds the bytes as a BINARY or ZEPHALIN file; rcDataFileError
// when it cannot be written (the old file untouched) or for a Text file.
ResultCode DataFileWrite(const std::string& path, DataFileType type, std::span<const uint8_t> bytes);

// Zeroes the buffer and fills it from the file: a BINARY file's bytes, a
// ZEPHALIN file's values (the character column of each line is skipped), a
// Text file's hexadecimal bytes up to the first token that is not one; at
// most the buffer's size. count is the number of bytes read. rcDataFileError
// (count 0, buffer zero) when the file cannot be opened or read.
ResultCode DataFileRead(const std::string& path, DataFileType type, std::span<uint8_t> buffer, uint32_t& count);
