#pragma once

// The eight single commands that move no data (Pre-Fetch, Rezero Unit, Seek,
// Release, Reset Device, Reserve, Synchronize Cache, Verify): for each, the
// limits of its values, the builder call and the name its failures are
// reported under. A form reads its fields into a NoDataRequest and hands it
// with the command's row to ValuesAccepted (F2) and NoDataRun.

#include <cstdint>
#include <span>

#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "single/command_run.h"

enum NoDataCommand : uint8_t {
    noDataPreFetch,
    noDataRezeroUnit,
    noDataSeek,
    noDataRelease,
    noDataResetDevice,
    noDataReserve,
    noDataSynchronizeCache,
    noDataVerify,
};

// The Immed box of Pre-Fetch and Synchronize Cache, by value.
enum ImmedChoice : uint32_t {
    immedYes = 0,
    immedNo = 1,
};
constexpr char kImmedTexts[][4] = {"YES", "NO"};

// What the operator typed; the values a form has no field for stay as they are.
struct NoDataRequest {
    uint32_t immed = immedNo;
    uint32_t length = 255;   // blocks
    uint32_t lba = 0;
};

using NoDataSend = uint16_t (*)(ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                                const NoDataRequest& request);

struct NoDataRow {
    const char* reportName;
    std::span<const ValueLimit<NoDataRequest>> limits;
    bool blanksFieldRows;   // the rows of its fields are blanked after a success
    NoDataSend send;
};

const NoDataRow& NoDataRowOf(NoDataCommand command);

// Sends the command. A check condition is reported under the row's name
// (rcCommandError), any other failure as "SCSI Bus or Controller Error" (rcFailed).
uint16_t NoDataRun(AdapterHandle* adapter, uint8_t target, const NoDataRow& row, const NoDataRequest& request);
