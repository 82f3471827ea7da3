#pragma once

// Write, Write and Verify and Write Same below their forms: the values F2
// checks, the data sized from the drive's block length, the input file and
// the builder call. Write Same sends one block, which the drive writes over
// Length blocks from the LBA; Length 0 means every block to the end of the
// drive, which the operator confirms first.

#include <cstdint>
#include <string>

#include "scsi/adapter.h"
#include "single/command_run.h"
#include "utility/data_file.h"

enum BlockWriteCommand : uint8_t {
    blockWrite,
    blockWriteAndVerify,
    blockWriteSame,
};

// The NO/YES boxes of the data forms, by value.
enum NoYesChoice : uint16_t {
    choiceNo,
    choiceYes,
};
constexpr char kNoYesTexts[][4] = {"NO", "YES"};

struct BlockWriteRequest {
    uint8_t target = 0;
    NoYesChoice check = choiceYes;   // FUA of Write, Byte Check of Write and Verify
    NoYesChoice dpo = choiceYes;
    uint32_t length = 255;           // blocks
    uint32_t lba = 0;
    DataFileType fileType = dataFileZephalin;
    std::string file = "input.in";
};

constexpr ValueLimit<BlockWriteRequest> kBlockWriteLimits[] = {
    {&BlockWriteRequest::length, 255, "Invalid length"},
};

// Reads the block length, reads the input file into the data (Length blocks;
// one block for Write Same) and sends the command. Failures are reported:
// rcCommandError, rcFailed, rcDataFileError. A Write Same of Length 0 first
// asks whether every block from the LBA to the end of the drive is to be
// written; any answer but Y or y sends nothing: rcLeft.
uint16_t BlockWriteRun(AdapterHandle* adapter, BlockWriteCommand command, const BlockWriteRequest& request);
