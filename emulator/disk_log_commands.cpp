// Log Sense and Log Select over the disk's table of log pages. Page 00h
// lists the pages; families put their own pages into the table. The
// default values of a page of parameters are zero, and a parameter reset
// (PCR) sets its current values to them.

#include <algorithm>

#include "emulator/disk_log_pages.h"
#include "emulator/disk_model.h"
#include "platform/byte_order.h"

namespace {

constexpr uint8_t kLogPageMask = 0x3F;
constexpr uint8_t kSupportedLogPages = 0x00;
constexpr size_t kLogHeader = 4;
constexpr uint8_t kDefaultCumulative = 3;
constexpr uint8_t kParameterReset = 0x02;

} // namespace

void DiskModel::logSense(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    uint8_t code = cdb[2] & kLogPageMask;
    std::vector<uint8_t> data;
    if (code == kSupportedLogPages) {
        data.assign(kLogHeader, 0);
        data.push_back(kSupportedLogPages);
        for (const auto& [page, bytes] : logPages_)
            data.push_back(page);
        WriteBe16(&data[2], static_cast<uint16_t>(data.size() - kLogHeader));
    } else if (auto page = logPages_.find(code); page != logPages_.end()) {
        data = (cdb[2] >> 6) == kDefaultCumulative ? LogPageZeroed(page->second) : page->second;
    } else {
        ExchangeFailCdbField(exchange, 2, 5);
        return;
    }
    ExchangeSendIn(exchange, std::span(data).first(std::min<size_t>(ReadBe16(&cdb[7]), data.size())));
}

void DiskModel::logSelect(DiskExchange& exchange)
{
    size_t listLength = ReadBe16(&exchange.cdb[7]);
    if (exchange.cdb[1] & kParameterReset) {
        // A reset comes without a list.
        if (listLength != 0) {
            ExchangeFailCdbField(exchange, 1, 1);
            return;
        }
        for (auto& [code, page] : logPages_)
            page = LogPageZeroed(page);
        return;
    }
    auto list = ExchangeReceiveOut(exchange, listLength);
    if (!list)
        return;
    // The pages are checked; their values are not kept (the counters are the disk's own).
    size_t offset = 0;
    while (offset < listLength) {
        if (listLength - offset < kLogHeader) {
            ExchangeFail(exchange, sense::kParameterListLength);
            return;
        }
        uint8_t code = (*list)[offset] & kLogPageMask;
        if (!logPages_.contains(code)) {
            ExchangeFailParameter(exchange, static_cast<uint16_t>(offset), 5);
            return;
        }
        size_t pageLength = kLogHeader + ReadBe16(&(*list)[offset + 2]);
        if (listLength - offset < pageLength) {
            ExchangeFail(exchange, sense::kParameterListLength);
            return;
        }
        offset += pageLength;
    }
}
