#pragma once

// Read Long and Write Long below their forms: one long block, the block
// length and the extra bytes of the drive's class, moved between the drive
// and a file. Only drives whose target entry carries a log block size at
// least as large as the block length take them.

#include <cstdint>
#include <string>
#include <vector>

#include "scsi/adapter.h"
#include "scsi/target_table.h"
#include "utility/data_file.h"

// The bytes a long block carries after the block, by drive class.
uint16_t LongBlockExtra(int16_t driveClass);

struct LongBlockRequest {
    uint32_t lba = 0;
    DataFileType fileType = dataFileZephalin;
    std::string file;   // Write Long's input file; Read Long's output file, for the form
};

// Reads the long block of the entry's target into block, which the form
// then shows and saves with ReadDataShowAndSave (utility/read_data.h).
// Answers rcOk, rcFailed ("Read Long is not available on this drive."
// among others), rcCommandError.
uint16_t ReadLongRun(AdapterHandle* adapter, const TargetEntry& entry, const LongBlockRequest& request,
                     std::vector<uint8_t>& block);

// Sends the long block read from the file. Answers rcOk, rcFailed ("Write
// Long is not available on this drive." among others), rcCommandError,
// rcDataFileError.
uint16_t WriteLongRun(AdapterHandle* adapter, const TargetEntry& entry, const LongBlockRequest& request);
