// Send Diagnostic and Receive Diagnostic: the self-test, the list of
// supported pages (00h) and address translation (40h) between logical
// blocks and physical sectors (cylinder, head, sector). A physical address
// off the user area translates to no block: a spare sector after a track's
// last, a spare track after the user area's last, or the reserved area.

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"

namespace {

constexpr uint8_t kSelfTest = 0x04;
constexpr uint8_t kSupportedPages = 0x00;
constexpr uint8_t kTranslatePage = 0x40;
constexpr uint16_t kTranslateLength = 0x0A;
constexpr uint8_t kBlockFormat = 0;
constexpr uint8_t kPhysicalFormat = 5;
constexpr uint8_t kFormatMask = 0x07;
constexpr uint8_t kReservedArea = 0x80;   // RAREA of the translated address
constexpr uint8_t kSpareSector = 0xC0;    // RAREA and ALTSEC
constexpr uint8_t kSpareTrack = 0xA0;     // RAREA and ALTTRK

} // namespace

void DiskModel::sendDiagnostic(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    uint16_t listLength = ReadBe16(&cdb[3]);
    if (cdb[1] & kSelfTest) {
        if (listLength != 0)
            ExchangeFailCdbField(exchange, 3);
        else
            requireReady(exchange);
        return;
    }
    auto list = ExchangeReceiveOut(exchange, listLength);
    if (!list || listLength == 0)
        return;
    if (listLength < 4) {
        ExchangeFail(exchange, sense::kParameterListLength);
        return;
    }
    std::span<const uint8_t> page = *list;
    switch (page[0]) {
    case kSupportedPages:
        diagnosticResult_ = {kSupportedPages, 0, 0, 2, kSupportedPages, kTranslatePage};
        return;
    case kTranslatePage:
        translateAddress(exchange, page);
        return;
    default:
        ExchangeFailParameter(exchange, 0);
        return;
    }
}

void DiskModel::translateAddress(DiskExchange& exchange, std::span<const uint8_t> page)
{
    if (page.size() < 4u + kTranslateLength || ReadBe16(&page[2]) != kTranslateLength) {
        ExchangeFailParameter(exchange, 2);
        return;
    }
    uint8_t supplied = page[4] & kFormatMask;
    uint8_t wanted = page[5] & kFormatMask;
    if (supplied != kBlockFormat && supplied != kPhysicalFormat) {
        ExchangeFailParameter(exchange, 4);
        return;
    }
    if (wanted != (supplied == kBlockFormat ? kPhysicalFormat : kBlockFormat)) {
        ExchangeFailParameter(exchange, 5);
        return;
    }
    uint32_t perTrack = std::max<uint32_t>(config_.sectorsPerTrack, 1);
    std::vector<uint8_t> result(4 + kTranslateLength, 0);
    result[0] = kTranslatePage;
    WriteBe16(&result[2], kTranslateLength);
    result[4] = supplied;
    result[5] = wanted;
    if (supplied == kBlockFormat) {
        uint32_t lba = ReadBe32(&page[6]);
        if (!requireRange(exchange, lba, 1))
            return;
        PhysicalSector place = PhysicalOf(config_, lba);
        WriteBe24(&result[6], place.cylinder);
        result[9] = place.head;
        WriteBe32(&result[10], place.sector);
    } else {
        uint32_t cylinder = ReadBe24(&page[6]);
        uint8_t head = page[9];
        uint32_t sector = ReadBe32(&page[10]);
        if (head >= config_.heads || sector >= perTrack + config_.spareSectorsPerTrack) {
            ExchangeFailParameter(exchange, head >= config_.heads ? 9 : 10);
            return;
        }
        uint64_t track = uint64_t{cylinder} * config_.heads + head;
        uint64_t lba = track * perTrack + sector;
        uint64_t userTracks = (uint64_t{config_.blockCount} + perTrack - 1) / perTrack;
        if (sector >= perTrack)
            result[5] |= kSpareSector;
        else if (lba < config_.blockCount)
            WriteBe32(&result[6], static_cast<uint32_t>(lba));
        else if (track >= userTracks && track < userTracks + config_.spareTracks)
            result[5] |= kSpareTrack;
        else
            result[5] |= kReservedArea;
    }
    diagnosticResult_ = std::move(result);
}

void DiskModel::receiveDiagnostic(DiskExchange& exchange)
{
    std::vector<uint8_t> data = diagnosticResult_;
    if (data.empty())
        data = {kSupportedPages, 0, 0, 2, kSupportedPages, kTranslatePage};
    size_t allocation = ReadBe16(&exchange.cdb[3]);
    ExchangeSendIn(exchange, std::span(data).first(std::min(allocation, data.size())));
}
