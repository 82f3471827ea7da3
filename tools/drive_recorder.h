#pragma once

// Records one drive into a stand-alone file: standard Inquiry, Inquiry page
// 03h, Mode Sense data, drive memory 200h-3FFh and the drive-log blocks of
// its directory and logs, each in an answer area of the class's log block
// size. Everything is read through the program's own transport.

#include <cstdint>
#include <string>

#include "scsi/adapter.h"

enum RecordResult : uint16_t {
    recordDone = 0,
    recordNoDrive,          // the target does not answer
    recordUnknownDrive,     // not in the model table
    recordCommandFailed,    // a command the file needs failed
    recordLogsRefused,      // the drive-log read stays refused
    recordFileError,        // the file cannot be written
};

struct RecordRequest {
    AdapterHandle* adapter = nullptr;
    uint8_t target = 0;
    std::string outputPath;
    std::string specialCodePath;   // downloaded when the drive needs special code
    // Shows one progress line (replacing the last one); may be null.
    void (*progress)(const std::string& line) = nullptr;
};

// Answers recordDone, or another result with message saying what failed.
RecordResult DriveRecord(const RecordRequest& request, std::string& message);

// The log block size used for the areas of a drive whose class has none.
constexpr uint16_t kLogPageClassAreaSize = 512;
