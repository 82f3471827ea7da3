#pragma once

// Log Sense below its form: the values F2 checks, the page read and saved
// (decoded for a standard page, as a ZEPHALIN dump for a vendor page).

#include <cstdint>
#include <string>
#include <vector>

#include "scsi/adapter.h"
#include "single/command_run.h"
#include "single/log_page.h"

struct LogSenseRequest {
    uint8_t target = 0;
    LogPageControl pageControl = logDefaultCumulative;
    uint32_t page = 0;
    uint32_t pointer = 255;   // its low 8 bits are sent
    uint32_t length = 255;
    std::string file = "output.out";
};

constexpr ValueLimit<LogSenseRequest> kLogSenseLimits[] = {
    {&LogSenseRequest::page, 255, "Invalid page"},
    {&LogSenseRequest::length, 255, "Invalid length"},
};

struct LogSenseAnswer {
    uint16_t result = 0;
    std::vector<uint8_t> page;   // the bytes received, once the command succeeded
    bool decoded = false;        // shown as LogPageLinesOf(page); otherwise as a dump
};

// Reads the page, then writes the file (the decoded text, or a ZEPHALIN dump
// of the bytes received) as a new file over the old one: a failed command
// leaves the old file as it was. Answers rcOk, rcCommandError, rcFailed,
// rcDataFileError (the page is still there to show).
LogSenseAnswer LogSenseRun(AdapterHandle* adapter, const LogSenseRequest& request);
