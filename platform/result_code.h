#pragma once

#include <cstdint>

// The small answers every operation of the program gives. Each operation
// documents which of them it can answer; the numbers are fixed because
// forms, builders and the main loop compare them across layers.
enum ResultCode : uint16_t {
    rcOk = 0,              // success
    rcFailed = 1,          // a failure already reported (transport, missing item, range)
    rcBadCdbLength = 2,    // the ASPI transport got a CDB length other than 6, 10 or 12
    rcNoMemory = 3,        // out of memory
    rcCommandError = 4,    // a SCSI command ended with an error
    rcPending = 5,         // a started SCSI command is still in flight
    rcFileError = 6,       // a file cannot be opened or read (microcode, log dump output)
    rcDataFileError = 7,   // a data file of a command form cannot be opened
    rcLeft = 9,            // the operator left the form with F3
};
