#pragma once

// What the runs of the single command forms share below their screens: the
// limits a form's values are checked against on F2, the rows cleared around
// a command, the block length a drive reports, the data buffer and the data
// files with their messages. Every failure is reported
// here; a run answers the form's result.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "forms/colour_names.h"
#include "forms/message_box.h"
#include "scsi/adapter.h"
#include "utility/data_file.h"

// One value of a form's request and the highest it may hold; above it the
// refusal is shown and nothing is sent.
template <typename Request>
struct ValueLimit {
    uint32_t Request::*value;
    uint32_t highest;
    const char* refusal;
};

// The refusal of the first value above its limit, or nullptr.
template <typename Request>
constexpr const char* ValueRefusal(std::span<const ValueLimit<Request>> limits, const Request& request)
{
    for (const ValueLimit<Request>& limit : limits) {
        if (request.*limit.value > limit.highest) {
            return limit.refusal;
        }
    }
    return nullptr;
}

// True when every value is within its limit; otherwise the first refusal is shown.
template <typename Request>
bool ValuesAccepted(std::span<const ValueLimit<Request>> limits, const Request& request)
{
    const char* refusal = ValueRefusal(limits, request);
    if (refusal != nullptr) {
        failurebox(refusal);
    }
    return refusal == nullptr;
}

// Before a command is sent: the cursor hidden, rows 24 and 19 blanked, the
// cursor at row 19, column 31.
void CommandStart();
// After a success: the rows of the form's fields (8, 11, 13 and 15) blanked.
void CommandFieldRowsBlank();

// The refusal of more than 65000 bytes of blocks (BlockReadSize of utility/read_data.h).
constexpr const char* kBlockDataTooLarge =
    "Allocation Error.  Only have 64K for allocation.\nSpace needed is Blocksize * Length";

// The block length of the drive (Read Capacity, bytes 4 to 7). A failure is
// reported as "ReadCapacity": rcCommandError after a check condition,
// rcFailed otherwise.
uint16_t BlockLengthRead(AdapterHandle* adapter, uint8_t target, uint32_t& blockLength);

// A zeroed buffer of size bytes; false after "Out of memory.".
bool CommandBufferOf(std::vector<uint8_t>& buffer, size_t size);

// Fills the zeroed buffer from the input file; rcDataFileError after "Could
// not open input file" with the file's name and what to do (the foreground
// given on red).
uint16_t InputFileRead(const std::string& path, DataFileType type, std::span<uint8_t> buffer,
                       int foreground = colourGrey);

// The text as the output file, CR LF line ends; rcDataFileError after
// "Could not open output file" and the path, the old file untouched. Data
// files are written by DataOutputWrite of utility/read_data.h.
uint16_t OutputTextWrite(const std::string& path, const std::string& text);
