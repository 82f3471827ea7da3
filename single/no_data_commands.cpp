#include "single/no_data_commands.h"

#include "report/result_report.h"
#include "scsi/builders.h"
#include "scsi/host_adapter.h"

namespace {

using Request = NoDataRequest;
using Adapter = AdapterHandle*;

constexpr ValueLimit<Request> kLengthLimit[] = {{&Request::length, 255, "Invalid length"}};

uint8_t immediateOf(const Request& request)
{
    return request.immed == immedYes ? 1 : 0;
}

uint16_t blocksOf(const Request& request)
{
    return static_cast<uint16_t>(request.length);
}

constexpr NoDataRow kRows[] = {
    {"PreFetch", kLengthLimit, true,
     [](ScsiStatus& s, Adapter a, uint8_t t, const Request& r) {
         return ScsiPreFetch(s, a, t, immediateOf(r), blocksOf(r), r.lba);
     }},
    {"Rezero", {}, false, [](ScsiStatus& s, Adapter a, uint8_t t, const Request&) { return ScsiRezeroUnit(s, a, t); }},
    {"Seek", {}, false, [](ScsiStatus& s, Adapter a, uint8_t t, const Request& r) { return ScsiSeek10(s, a, t, r.lba); }},
    {"Release", {}, false, [](ScsiStatus& s, Adapter a, uint8_t t, const Request&) { return ScsiRelease10(s, a, t); }},
    {"Single Device Reset", {}, false,
     [](ScsiStatus& s, Adapter a, uint8_t t, const Request&) { return ScsiResetDevice(s, a, t); }},
    {"Reserve", {}, false, [](ScsiStatus& s, Adapter a, uint8_t t, const Request&) { return ScsiReserve10(s, a, t); }},
    {"Synchronize Cache", kLengthLimit, true,
     [](ScsiStatus& s, Adapter a, uint8_t t, const Request& r) {
         return ScsiSynchronizeCache(s, a, t, immediateOf(r), blocksOf(r), r.lba);
     }},
    {"Verify", kLengthLimit, true,
     [](ScsiStatus& s, Adapter a, uint8_t t, const Request& r) { return ScsiVerify10(s, a, t, blocksOf(r), r.lba); }},
};

} // namespace

const NoDataRow& NoDataRowOf(NoDataCommand command)
{
    return kRows[command];
}

uint16_t NoDataRun(AdapterHandle* adapter, uint8_t target, const NoDataRow& row, const NoDataRequest& request)
{
    CommandStart();
    ScsiStatus status;
    if (row.send(status, adapter, target, request) != rcOk) {
        return ScsiStatusFirstReport(status, row.reportName);
    }
    if (row.blanksFieldRows) {
        CommandFieldRowsBlank();
    }
    return rcOk;
}
