#pragma once

// What Read Defect Data does below its form: the size of the list asked
// for, the length query of F4, and the F2 run that reads the list with Read
// Defect Data (12) and writes it as a table to the output file. Failures
// are reported here; the form shows the size notice and draws the progress.

#include <cstdint>
#include <string>

#include "scsi/adapter.h"
#include "utility/defect_list.h"

// The file debug mode appends every list read to.
constexpr const char* kRawListFile = "rawlist.out";

struct DefectRequest {
    uint8_t target = 0;
    bool glist = true;
    bool plist = true;
    bool bytesFromIndex = true;   // otherwise physical sector
};

// Why the size asked for is not the one the operator asked for; the texts
// of the information boxes by notice.
enum DefectSizeNotice : uint8_t {
    defectSizeAsAsked,
    defectSizeTooLarge,
    defectSizeHeaderOnly,
};
constexpr const char* kDefectSizeNoticeTexts[] = {
    "",
    "Requested list too large. Returning largest possible list...",
    "Requested lenght of 0. Returning actual list length.",
};

struct DefectReadSize {
    uint32_t bytes;               // the allocation length to ask for
    DefectSizeNotice notice;
};

// The header and one descriptor per entry asked for: at most 65536 bytes,
// else 65520; only the header for 0 entries.
DefectReadSize DefectReadSizeOf(uint32_t entries);

// The list length in bytes the drive gives for the choices (the header
// alone is read). A check condition is reported and the length taken as it
// came; any other failure shows "SCSI Bus or Controller Error": rcFailed.
uint16_t DefectListLength(AdapterHandle* adapter, const DefectRequest& request, uint32_t& listLength);

// Reads bytes of the list and writes path: the totals, the list head and
// the descriptors received. rcOk; rcFailed after a bus or controller error;
// rcCommandError after a check condition other than a format or length the
// drive refused (those are reported and the list goes on as received);
// rcDataFileError when path cannot be written (the old file untouched).
uint16_t DefectListSave(AdapterHandle* adapter, const DefectRequest& request, uint32_t bytes,
                        const std::string& path, const DefectProgress& progress);
