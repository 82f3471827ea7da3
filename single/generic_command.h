#pragma once

// The generic command: any CDB of 6, 10 or 12 bytes typed in hexadecimal,
// sent straight to ScsiExecute with a data phase from or to the I/O file.
// Directions are named from the drive's side of the I/O file: "IN" sends
// the file to the drive, "OUT" receives the drive's data into it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "utility/data_file.h"

// The boxes of the form, by value, with their entries.
enum GenericCdbLength : uint16_t {
    genericCdb6,
    genericCdb10,
    genericCdb12,
};
constexpr char kGenericCdbLengthTexts[][3] = {"6", "10", "12"};
constexpr uint8_t kGenericCdbBytes[] = {6, 10, 12};

enum GenericDirection : uint16_t {
    genericIn,     // host to drive: the file's bytes are sent
    genericOut,    // drive to host: the bytes received are written to the file
    genericNone,
};
constexpr char kGenericDirectionTexts[][5] = {"IN", "OUT", "NONE"};

enum GenericUnits : uint16_t {
    genericBlocks,   // the transfer length counts the drive's blocks
    genericBytes,
};
constexpr char kGenericUnitTexts[][7] = {"BLOCKS", "BYTES"};

constexpr size_t kGenericCdbFields = 12;
using GenericCdb = std::array<uint8_t, kGenericCdbFields>;
using GenericCdbTexts = std::array<std::string_view, kGenericCdbFields>;

// The CDB bytes of the twelve fields: one or two hexadecimal digits each,
// an empty field 00. Answers the index of the first field within the CDB
// length that holds anything else, or -1 when all of them are bytes; a
// field beyond the length that holds no byte gives 00.
int GenericCdbRead(const GenericCdbTexts& texts, GenericCdbLength length, GenericCdb& cdb);
// "CDB byte k is not a hexadecimal byte."
std::string GenericCdbRefusal(int byte);
// A remembered byte as its field shows it.
std::string GenericCdbFieldText(uint8_t byte);

// Sends the first 6, 10 or 12 bytes of the CDB with the direction code of
// the choice and a transfer length of transferLength blocks of blockLength
// bytes ("BLOCKS") or of transferLength bytes. Answers rcOk or
// rcCommandError as ScsiExecute does, rcFailed for any other answer. A
// drive that sends fewer bytes than asked (direction "OUT", host status 12h,
// status good) has answered: rcOk, the record's transferred says how many.
uint16_t GenericExecute(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, GenericCdbLength length,
                        const GenericCdb& cdb, GenericDirection direction, uint32_t transferLength,
                        GenericUnits units, uint32_t blockLength, std::span<uint8_t> buffer);

struct GenericRequest {
    uint8_t target = 0;
    GenericCdbLength cdbLength = genericCdb10;
    GenericCdb cdb{};
    GenericDirection direction = genericOut;
    uint32_t transferLength = 255;
    GenericUnits units = genericBytes;
    std::string file = "filename.io";
    DataFileType fileType = dataFileZephalin;
};

struct GenericOutcome {
    uint16_t result = 0;
    // "n of m bytes received." when an "OUT" command succeeded with fewer
    // bytes than asked (the n bytes are in the file); empty otherwise.
    std::string notice;
};

// The run of F2 once the CDB is read: the block length for "BLOCKS", the
// data size (at most 65000 bytes), the file read for "IN" (a ZEPHALIN file's
// first bytes shown in a box that waits for a key), the command,
// the bytes received written for "OUT". Failures are reported: rcFailed,
// rcCommandError, rcDataFileError.
GenericOutcome GenericRun(AdapterHandle* adapter, const GenericRequest& request);
