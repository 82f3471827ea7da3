// The commands that ask about or change the unit's state rather than its
// medium: Test Unit Ready, Rezero, Request Sense, Inquiry, Start Stop Unit,
// Reserve and Release.

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/clock.h"

namespace {

constexpr size_t kStandardInquiryLength = 36;
constexpr uint8_t kEvpd = 0x01;
constexpr uint8_t kCmdDt = 0x02;
constexpr uint8_t kImmediate = 0x01;
constexpr uint8_t kStart = 0x01;
constexpr uint8_t kThirdParty = 0x10;
constexpr uint8_t kExtent = 0x01;

void PutBlankPadded(std::vector<uint8_t>& bytes, size_t offset, size_t width, const std::string& text)
{
    for (size_t i = 0; i < width; ++i)
        bytes[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

// Only whole-unit reservations by the initiator itself are kept.
bool WholeUnitReservation(DiskExchange& exchange)
{
    if (!(exchange.cdb[1] & (kThirdParty | kExtent)))
        return true;
    ExchangeFailCdbField(exchange, 1, (exchange.cdb[1] & kThirdParty) ? 4 : 0);
    return false;
}

} // namespace

void DiskModel::answerGood(DiskExchange&) {}

void DiskModel::requestSense(DiskExchange& exchange)
{
    DiskSense data = SenseOf(sense::kNoSense);
    if (attention_) {
        data = SenseOf(*attention_);
        attention_.reset();
    } else if (std::optional<SenseCondition> condition = notReadyCondition()) {
        bool noSense = formatting() && config_.formatProgress == progressNoSense;
        data = SenseOf(noSense ? sense::kFormatInProgress : *condition);
        if (formatting())
            SenseSetProgress(data, formatProgress());
    }
    size_t length = std::min<size_t>(exchange.cdb[4], data.size());
    ExchangeSendIn(exchange, std::span(data).first(length));
}

std::vector<uint8_t> DiskModel::standardInquiry() const
{
    std::vector<uint8_t> data(kStandardInquiryLength + config_.inquiryExtra.size(), 0);
    data[2] = 0x02;   // SCSI-2
    data[3] = 0x02;   // response data format
    data[7] = 0x12;   // synchronous transfer, tagged queuing
    PutBlankPadded(data, 8, 8, config_.vendor);
    PutBlankPadded(data, 16, 16, config_.product);
    PutBlankPadded(data, 32, 4, config_.revision);
    std::copy(config_.inquiryExtra.begin(), config_.inquiryExtra.end(), data.begin() + kStandardInquiryLength);
    data[4] = static_cast<uint8_t>(std::min<size_t>(data.size() - 5, 0xFF));
    return data;
}

void DiskModel::inquiry(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    size_t allocation = cdb[4];
    if (cdb[1] & kCmdDt) {
        ExchangeFailCdbField(exchange, 1, 1);
        return;
    }
    std::vector<uint8_t> data;
    if (!(cdb[1] & kEvpd)) {
        if (cdb[2] != 0) {
            ExchangeFailCdbField(exchange, 2);
            return;
        }
        data = standardInquiry();
    } else if (cdb[2] == 0x00) {
        data = {0x00, 0x00, 0x00, 0x00, 0x00};
        for (const auto& [code, page] : inquiryPages_)
            data.push_back(code);
        data[3] = static_cast<uint8_t>(data.size() - 4);
    } else if (auto page = inquiryPages_.find(cdb[2]); page != inquiryPages_.end()) {
        data = page->second;
    } else {
        ExchangeFailCdbField(exchange, 2);
        return;
    }
    ExchangeSendIn(exchange, std::span(data).first(std::min(allocation, data.size())));
}

void DiskModel::startStopUnit(DiskExchange& exchange)
{
    bool start = exchange.cdb[4] & kStart;
    if (!start) {
        started_ = false;
        return;
    }
    if (started_)
        return;
    started_ = true;
    bool immediate = exchange.cdb[1] & kImmediate;
    readyAt_ = immediate ? ClockMonotonicMilliseconds() + config_.spinUpMilliseconds : 0;
}

void DiskModel::reserve10(DiskExchange& exchange)
{
    if (WholeUnitReservation(exchange))
        reserved_ = true;
}

void DiskModel::release10(DiskExchange& exchange)
{
    if (WholeUnitReservation(exchange))
        reserved_ = false;
}
