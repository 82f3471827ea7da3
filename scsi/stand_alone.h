#pragma once

// The stand-alone transport (adapter type 4): a recorded file answers a
// fixed set of commands for target 0, so the screens run on drive data
// without a bus.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/aspi/srb.h"
#include "scsi/scsi_status.h"
#include "scsi/stand_alone_file.h"

// Unit error codes of the check conditions the file synthesizes.
enum StandAloneUnitError : uint16_t {
    standAloneNotAnswered = 0x0130,   // an operation code the file does not answer
    standAloneOutOfRange = 0x0131,    // an address, selector or read outside the file's data
    standAloneNotHeld = 0x0134,       // an Inquiry page or Read Buffer mode the file does not hold
};

enum StandAloneOpenResult : uint16_t {
    standAloneOpened = 0,
    standAloneCannotOpen = 1,   // the file cannot be opened for reading
    standAloneBadHeader = 2,    // shorter than its header, or an area size below 1
};

struct StandAloneFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct StandAloneHandle {
    std::unique_ptr<std::FILE, StandAloneFileCloser> file;
    std::string fileName;
    int16_t areaSize = 0;
    uint32_t baseSelector = 0;
    uint32_t singleSelector = 0;
    uint64_t fileSize = 0;
    // Shows an error message box (colours 7 on 4, no sense bytes); wired by
    // the shell. Without it the message is not shown.
    void (*messageBox)(const char* text) = nullptr;
};

// Opens the named file for binary reading and reads its header. On
// standAloneOpened the handle holds the open file.
StandAloneOpenResult StandAloneOpen(const std::string& fileName, std::unique_ptr<StandAloneHandle>& handle);

// The same for a stream already open (taken over, closed by the handle).
StandAloneOpenResult StandAloneAttach(std::FILE* file, const std::string& fileName,
                                      std::unique_ptr<StandAloneHandle>& handle);

// Answers one request from the file. rcOk: answered (status filled as good);
// rcFailed: not answered: a target other than 0 (status: no such device), a
// synthesized check condition (status and sense filled), or a data request
// without a data buffer ("Error in processing" shown). data holds exactly
// transferLength bytes, or is null.
uint16_t StandAloneExecute(ScsiStatus& status, StandAloneHandle& handle, uint8_t target, uint8_t cdbLength,
                           const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data);
