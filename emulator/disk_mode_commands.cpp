// Mode Sense (6) and Mode Select (6): a 4-byte header, one 8-byte block
// descriptor (unless disabled by the CDB or the configuration), then the
// pages of the page table.

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"

namespace {

constexpr uint8_t kDisableBlockDescriptors = 0x08;
constexpr uint8_t kPageFormat = 0x10;
constexpr uint8_t kSavePages = 0x01;
constexpr size_t kHeaderLength = 4;
constexpr size_t kDescriptorLength = 8;
constexpr uint32_t kMaxBlocksField = 0xFFFFFF;

struct PageChange {
    ModePage* page;
    size_t offset;   // of the page in the parameter list
};

} // namespace

std::vector<uint8_t> DiskModel::modeSenseData(PageControl control, uint8_t pageCode, bool blockDescriptor) const
{
    std::vector<uint8_t> data(kHeaderLength + (blockDescriptor ? kDescriptorLength : 0), 0);
    if (blockDescriptor) {
        data[3] = kDescriptorLength;
        uint8_t* descriptor = &data[kHeaderLength];
        bool changeable = control == pageChangeable;
        WriteBe24(&descriptor[1], changeable ? kMaxBlocksField : std::min(config_.blockCount, kMaxBlocksField));
        WriteBe24(&descriptor[5], changeable ? kMaxBlocksField : config_.blockLength);
    }
    for (const ModePage* page : modePages_.ordered()) {
        if (pageCode != kAllPages && page->code != pageCode)
            continue;
        const std::vector<uint8_t>& values = page->values(control);
        size_t start = data.size();
        data.resize(start + values.size());
        std::copy(values.begin(), values.end(), data.begin() + start);
        if (page->saveable)
            data[start] |= kPageSaveable;
    }
    data[0] = static_cast<uint8_t>(std::min<size_t>(data.size() - 1, 0xFF));
    return data;
}

void DiskModel::modeSense(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    auto control = static_cast<PageControl>(cdb[2] >> 6);
    uint8_t pageCode = cdb[2] & kPageCodeMask;
    if (pageCode != kAllPages) {
        const ModePage* page = modePages_.find(pageCode);
        if (!page) {
            ExchangeFailCdbField(exchange, 2, 5);
            return;
        }
        if (control == pageSaved && !page->saveable) {
            ExchangeFail(exchange, sense::kSavingNotSupported);
            return;
        }
    }
    bool descriptor = config_.modeBlockDescriptor && !(cdb[1] & kDisableBlockDescriptors);
    std::vector<uint8_t> data = modeSenseData(control, pageCode, descriptor);
    ExchangeSendIn(exchange, std::span(data).first(std::min<size_t>(cdb[4], data.size())));
}

void DiskModel::modeSelect(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    size_t listLength = cdb[4];
    bool save = cdb[1] & kSavePages;
    auto received = ExchangeReceiveOut(exchange, listLength);
    if (!received || listLength == 0)
        return;
    std::span<const uint8_t> list = *received;
    if (listLength < kHeaderLength) {
        ExchangeFail(exchange, sense::kParameterListLength);
        return;
    }
    if (list[0] != 0 || list[1] != 0) {
        ExchangeFailParameter(exchange, list[0] != 0 ? 0 : 1);
        return;
    }
    size_t descriptorLength = list[3];
    if (descriptorLength != 0 && descriptorLength != kDescriptorLength) {
        ExchangeFailParameter(exchange, 3);
        return;
    }
    if (kHeaderLength + descriptorLength > listLength) {
        ExchangeFail(exchange, sense::kParameterListLength);
        return;
    }
    uint32_t newLength = 0;
    uint32_t newCount = 0;
    if (descriptorLength != 0) {
        const uint8_t* descriptor = &list[kHeaderLength];
        newCount = ReadBe24(&descriptor[1]);
        newLength = ReadBe24(&descriptor[5]);
        if (descriptor[0] != 0) {
            ExchangeFailParameter(exchange, kHeaderLength);
            return;
        }
        if (std::find(config_.blockLengths.begin(), config_.blockLengths.end(), newLength) == config_.blockLengths.end()) {
            ExchangeFailParameter(exchange, kHeaderLength + 5);
            return;
        }
        uint64_t maxCount = uint64_t{config_.blockCount} * config_.blockLength / newLength;
        if (newCount > maxCount) {
            ExchangeFailParameter(exchange, kHeaderLength + 1);
            return;
        }
    }

    // Every page is checked before any is changed.
    std::vector<PageChange> changes;
    size_t offset = kHeaderLength + descriptorLength;
    if (offset < listLength && !(cdb[1] & kPageFormat)) {
        ExchangeFailCdbField(exchange, 1, 4);
        return;
    }
    while (offset < listLength) {
        if (listLength - offset < 2) {
            ExchangeFail(exchange, sense::kParameterListLength);
            return;
        }
        ModePage* page = modePages_.find(list[offset] & kPageCodeMask);
        if (!page) {
            ExchangeFailParameter(exchange, static_cast<uint16_t>(offset), 5);
            return;
        }
        if (list[offset + 1] != page->current[1]) {
            ExchangeFailParameter(exchange, static_cast<uint16_t>(offset + 1));
            return;
        }
        if (listLength - offset < page->current.size()) {
            ExchangeFail(exchange, sense::kParameterListLength);
            return;
        }
        for (size_t i = 2; i < page->current.size(); ++i) {
            uint8_t fixedBits = (list[offset + i] ^ page->current[i]) & ~page->changeable[i];
            if (fixedBits != 0) {
                int bit = 7;
                while (!(fixedBits & (1 << bit)))
                    --bit;
                ExchangeFailParameter(exchange, static_cast<uint16_t>(offset + i), bit);
                return;
            }
        }
        if (save && !page->saveable) {
            ExchangeFail(exchange, sense::kSavingNotSupported);
            return;
        }
        changes.push_back({page, offset});
        offset += page->current.size();
    }

    if (descriptorLength != 0) {
        pendingBlockLength_ = newLength;
        pendingBlockCount_ = newCount;
    }
    for (const PageChange& change : changes) {
        ModePage& page = *change.page;
        std::copy_n(&list[change.offset + 2], page.current.size() - 2, page.current.begin() + 2);
        if (save)
            page.saved = page.current;
        familyModeSelected(page.code);
    }
}
