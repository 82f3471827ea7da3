#pragma once

// Write Buffer below its form: the values F2 checks, the mode box's CDB
// modes with what each sends of the offset and the buffer ID, the data read
// from the input file and sent. Any length up to FFFFFFh is taken.

#include <cstdint>
#include <string>

#include "scsi/adapter.h"
#include "single/command_run.h"
#include "utility/data_file.h"

// The Mode box, by value.
enum WriteBufferMode : uint16_t {
    writeBufferMode0000,
    writeBufferMode0001,
    writeBufferMode0010,
    writeBufferMode0101,
    writeBufferMode1010,
};
constexpr char kWriteBufferModeTexts[][5] = {"0000", "0001", "0010", "0101", "1010"};

struct WriteBufferModeRow {
    uint8_t cdbMode;
    bool sendsOffset;     // otherwise offset 0
    bool sendsBufferId;   // otherwise buffer ID 0
};
constexpr WriteBufferModeRow kWriteBufferModes[] = {
    {0x00, false, false}, {0x01, true, true}, {0x02, true, false}, {0x05, true, true}, {0x0A, true, true},
};

struct WriteBufferRequest {
    uint8_t target = 0;
    WriteBufferMode mode = writeBufferMode0000;
    uint32_t offset = 0;
    uint32_t length = 256;   // bytes
    uint32_t bufferId = 0;
    DataFileType fileType = dataFileZephalin;
    std::string file = "OUTPUT.OUT";
};

constexpr ValueLimit<WriteBufferRequest> kWriteBufferLimits[] = {
    {&WriteBufferRequest::offset, 0xFFFFFF, "Invalid offset"},
    {&WriteBufferRequest::length, 0xFFFFFF, "Invalid length"},
    {&WriteBufferRequest::bufferId, 255, "Invalid Buffer Id"},
};

// Answers rcOk, rcNoMemory, rcDataFileError, rcCommandError, rcFailed after reporting them.
uint16_t WriteBufferRun(AdapterHandle* adapter, const WriteBufferRequest& request);
