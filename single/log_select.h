#pragma once

// Log Select below its form: the values F2 checks, the parameter list of one
// page holding one parameter (its value from a file or zeros), and the send.

#include <cstdint>
#include <string>

#include "scsi/adapter.h"
#include "single/command_run.h"
#include "single/log_page.h"
#include "utility/data_file.h"

// The Parameter Reset and Save Page boxes, by value.
enum LogSelectChoice : uint16_t {
    logSelectNo,
    logSelectYes,
};
constexpr char kLogSelectChoiceTexts[][4] = {"No", "Yes"};

// The Input Data box, by value.
enum LogSelectSource : uint16_t {
    logSelectFile,
    logSelectZeros,
};
constexpr char kLogSelectSourceTexts[][5] = {"FILE", "NONE"};

struct LogSelectRequest {
    uint8_t target = 0;
    LogPageControl pageControl = logCurrentCumulative;
    LogSelectChoice parameterReset = logSelectNo;
    LogSelectChoice savePage = logSelectNo;
    uint32_t page = 0;
    uint32_t pointer = 255;   // its low 8 bits are the parameter code
    uint32_t length = 255;    // of the parameter's value
    LogSelectSource source = logSelectFile;
    DataFileType fileType = dataFileBinary;
    std::string file = "output.out";
};

constexpr ValueLimit<LogSelectRequest> kLogSelectLimits[] = {
    {&LogSelectRequest::page, 255, "Invalid page"},
    {&LogSelectRequest::length, 255, "Invalid length"},
};

// Builds the parameter list (the page code, the page length (length + 4),
// the parameter code and length, the value from the file for Input Data
// "FILE", zeros otherwise), prints it in debug mode and sends it. With
// Parameter Reset the list is empty and no file is read: a drive resets the
// page's values only when no list comes with it. Answers rcOk,
// rcCommandError, rcFailed, rcNoMemory and rcDataFileError after reporting them.
uint16_t LogSelectRun(AdapterHandle* adapter, const LogSelectRequest& request);
