#pragma once

// What the forms that read data from a drive into a file share: the file
// type box of a form that writes its file, the size of a read of whole
// blocks, and the data shown in the scrolling dump and then written.

#include <cstdint>
#include <span>
#include <string>

#include "forms/colour_names.h"
#include "forms/screen_definition.h"
#include "utility/data_file.h"

// The file types a writing form offers, one shown at a time, 8 wide.
constexpr FormItem DataFileTypeBox(uint16_t id, uint16_t column, uint16_t row, Remembered remembered)
{
    FormItem box = formbox(id, column, row, 8, kOneOfTwo, kDataFileTypeTexts, remembered);
    box.entries.count = kDataFileWrittenTypes;
    return box;
}

// The largest buffer a read of blocks takes, and the refusal of a larger one.
constexpr uint64_t kBlockReadLimit = 65000;
constexpr const char* kBlockReadTooLarge =
    "Allocation Error.  Only have 64K for allocation.\nSpace needed is BlockSize * Length";

// The bytes of count blocks, the product taken in 64 bits: rcOk. A block
// length of 0, and more than kBlockReadLimit bytes (the form's own refusal,
// then the drive's block length and the most blocks that fit), are refused
// in a message box: rcFailed.
uint16_t BlockReadSize(uint32_t blockLength, uint32_t count, uint32_t& size,
                       const char* tooLarge = kBlockReadTooLarge);

// The data written to path as type: rcOk; rcDataFileError after "Could not
// open output file" and the path (the foreground given on red), an old file
// of that name untouched.
uint16_t DataOutputWrite(std::span<const uint8_t> data, const std::string& path, DataFileType type,
                         int foreground = colourWhite);

// The data in the scrolling dump from row 4 (7 on 1) until F3, then written
// to path as type. rcOk; rcDataFileError after "Could not open output file"
// (15 on 4), an old file of that name untouched.
uint16_t ReadDataShowAndSave(std::span<const uint8_t> data, const std::string& path, DataFileType type);
