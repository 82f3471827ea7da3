// Format Unit and Reassign Blocks: the commands that change how the medium
// is laid out.

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"
#include "platform/clock.h"

namespace {

constexpr uint8_t kFormatData = 0x10;
constexpr uint8_t kCompleteList = 0x08;
constexpr uint8_t kDefectFormatMask = 0x07;
constexpr uint8_t kFormatOptionsValid = 0x80;   // FOV
constexpr uint8_t kFormatOptionBits = 0x7C;     // DPRY DCRT STPF IP DSP
constexpr uint8_t kFormatImmediate = 0x02;
constexpr size_t kListHeader = 4;

// Bytes of one defect descriptor of a defect list format.
size_t DescriptorSize(uint8_t format)
{
    switch (format) {
    case 0: return 4;   // block
    case 4:             // bytes from index
    case 5: return 8;   // physical sector
    default: return 0;
    }
}

} // namespace

void DiskModel::formatUnit(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    uint8_t format = cdb[1] & kDefectFormatMask;
    bool immediate = false;
    if (cdb[1] & kFormatData) {
        auto header = ExchangeReceiveOut(exchange, kListHeader);
        if (!header)
            return;
        uint8_t options = (*header)[1];
        if (!(options & kFormatOptionsValid) && (options & kFormatOptionBits)) {
            ExchangeFailParameter(exchange, 1);
            return;
        }
        uint16_t listLength = ReadBe16(&(*header)[2]);
        size_t descriptor = DescriptorSize(format);
        if (listLength != 0 && (descriptor == 0 || listLength % descriptor != 0)) {
            if (descriptor == 0)
                ExchangeFailCdbField(exchange, 1, 2);
            else
                ExchangeFailParameter(exchange, 2);
            return;
        }
        if (!ExchangeReceiveOut(exchange, kListHeader + listLength))
            return;
        immediate = options & kFormatImmediate;
    }
    if (cdb[1] & kCompleteList) {
        config_.grownList.clear();
        grownDefects_.clear();
    }
    applyFormat();
    if (immediate && config_.formatMilliseconds > 0) {
        formatStart_ = ClockMonotonicMilliseconds();
        formatEnd_ = formatStart_ + config_.formatMilliseconds;
    }
}

void DiskModel::applyFormat()
{
    if (pendingBlockLength_ != 0 && pendingBlockLength_ != config_.blockLength) {
        uint64_t bytes = uint64_t{config_.blockCount} * config_.blockLength;
        config_.blockLength = pendingBlockLength_;
        config_.blockCount = static_cast<uint32_t>(bytes / config_.blockLength);
    }
    if (pendingBlockCount_ != 0)
        config_.blockCount = std::min(config_.blockCount, pendingBlockCount_);
    pendingBlockLength_ = 0;
    pendingBlockCount_ = 0;
    formatCorrupted_ = false;
    medium_.clear(config_.blockLength);
    badEcc_.clear();
    UpdateGeometryPages(modePages_, config_);
}

void DiskModel::reassignBlocks(DiskExchange& exchange)
{
    auto header = ExchangeReceiveOut(exchange, kListHeader);
    if (!header)
        return;
    uint16_t listLength = ReadBe16(&(*header)[2]);
    if (listLength % 4 != 0) {
        ExchangeFailParameter(exchange, 2);
        return;
    }
    auto list = ExchangeReceiveOut(exchange, kListHeader + listLength);
    if (!list)
        return;
    uint32_t count = listLength / 4;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t lba = ReadBe32(&(*list)[kListHeader + 4 * i]);
        if (lba >= config_.blockCount) {
            exchange.answer.status = targetCheckCondition;
            exchange.answer.sense = SenseWithInformation(sense::kLbaOutOfRange, lba);
            return;
        }
    }
    if (grownDefects_.size() + count > config_.spareBlocks) {
        ExchangeFail(exchange, sense::kNoSpareLeft);
        return;
    }
    // The blocks keep their data at their new places; one Write Long spoiled reads well again.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t lba = ReadBe32(&(*list)[kListHeader + 4 * i]);
        grownDefects_.push_back(lba);
        badEcc_.erase(lba);
    }
}
