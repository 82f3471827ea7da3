// The commands that read, write or check the medium: Read Capacity,
// Read/Write (10), Seek, Write and Verify, Verify, Pre-Fetch, Synchronize
// Cache and Write Same. A block that Write Long spoiled cannot be read.

#include <algorithm>
#include <cstring>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"

namespace {

constexpr uint8_t kByteCheck = 0x02;
constexpr uint8_t kPartialMediumIndicator = 0x01;
constexpr uint8_t kWriteSameDataBits = 0x06;   // PBdata, LBdata
constexpr uint64_t kCacheBytes = 1024 * 1024;

struct BlockRange {
    uint32_t lba;
    uint32_t count;
};

BlockRange RangeOf(std::span<const uint8_t> cdb)
{
    return {ReadBe32(&cdb[2]), ReadBe16(&cdb[7])};
}

} // namespace

void DiskModel::readCapacity(DiskExchange& exchange)
{
    if (ExchangeRefusesRelative(exchange))
        return;
    uint32_t lba = ReadBe32(&exchange.cdb[2]);
    bool pmi = exchange.cdb[8] & kPartialMediumIndicator;
    uint32_t last = config_.blockCount - 1;
    if (!pmi && lba != 0) {
        ExchangeFailCdbField(exchange, 2);
        return;
    }
    if (pmi) {
        if (!requireRange(exchange, lba, 1))
            return;
        // The last block before a delay: the end of the cylinder holding the LBA.
        uint64_t perCylinder = uint64_t{config_.heads} * config_.sectorsPerTrack;
        last = static_cast<uint32_t>(std::min<uint64_t>((lba / perCylinder + 1) * perCylinder - 1, last));
    }
    uint8_t data[8];
    WriteBe32(&data[0], last);
    WriteBe32(&data[4], config_.blockLength);
    ExchangeSendIn(exchange, data);
}

void DiskModel::readBlocks(DiskExchange& exchange, uint32_t lba, uint32_t count)
{
    if (exchange.direction != directionIn) {
        if (count != 0)
            exchange.answer.host = hostDataOverUnderrun;
        return;
    }
    std::optional<uint32_t> bad = firstBadBlock(lba, count);
    const uint32_t readable = bad ? *bad - lba : count;
    const size_t length = config_.blockLength;
    // Whole blocks straight into the buffer; a block cut by its end through a copy.
    const size_t whole = std::min<size_t>(readable, exchange.data.size() / length);
    const size_t cut = whole < readable ? std::min(exchange.data.size() - whole * length, length) : 0;
    std::vector<uint8_t> partial(cut == 0 ? 0 : length);
    if (!medium_.read(lba, exchange.data.first(whole * length)) ||
        (cut != 0 && !medium_.read(static_cast<uint32_t>(lba + whole), partial))) {
        failUnreadable(exchange, lba);
        return;
    }
    std::copy_n(partial.begin(), cut, exchange.data.begin() + static_cast<std::ptrdiff_t>(whole * length));
    const size_t moved = whole * length + cut;
    exchange.answer.transferred = static_cast<uint32_t>(moved);
    if (bad)
        failUnreadable(exchange, *bad);
    else if (moved < uint64_t{count} * length)
        exchange.answer.host = hostDataOverUnderrun;
}

bool DiskModel::writeBlocks(DiskExchange& exchange, std::span<const uint8_t> data, uint32_t lba)
{
    if (writesLost_)
        return true;
    const size_t length = config_.blockLength;
    const size_t count = data.size() / length;
    if (!medium_.write(lba, data.first(count * length))) {
        failWrite(exchange, lba);
        return false;
    }
    badEcc_.erase(badEcc_.lower_bound(lba), badEcc_.lower_bound(lba + uint64_t{count}));
    return true;
}

std::optional<uint32_t> DiskModel::firstBadBlock(uint32_t lba, uint32_t count) const
{
    auto bad = badEcc_.lower_bound(lba);
    if (bad == badEcc_.end() || bad->first - lba >= count)
        return std::nullopt;
    return bad->first;
}

void DiskModel::failUnreadable(DiskExchange& exchange, uint32_t lba)
{
    exchange.answer.status = targetCheckCondition;
    exchange.answer.sense = SenseWithInformation(sense::kUnrecoveredRead, lba);
}

void DiskModel::failWrite(DiskExchange& exchange, uint32_t lba)
{
    exchange.answer.status = targetCheckCondition;
    exchange.answer.sense = SenseWithInformation(sense::kWriteFault, lba);
}

bool DiskModel::compareBlocks(DiskExchange& exchange, std::span<const uint8_t> data, uint32_t lba)
{
    const size_t length = config_.blockLength;
    std::vector<uint8_t> stored(data.size() / length * length);
    if (!medium_.read(lba, stored)) {
        failUnreadable(exchange, lba);
        return false;
    }
    for (size_t offset = 0; offset < stored.size(); offset += length) {
        if (std::memcmp(stored.data() + offset, data.data() + offset, length) != 0) {
            exchange.answer.status = targetCheckCondition;
            exchange.answer.sense = SenseWithInformation(sense::kMiscompare, static_cast<uint32_t>(lba + offset / length));
            return false;
        }
    }
    return true;
}

void DiskModel::read10(DiskExchange& exchange)
{
    BlockRange range = RangeOf(exchange.cdb);
    if (ExchangeRefusesRelative(exchange) || !requireRange(exchange, range.lba, range.count))
        return;
    readBlocks(exchange, range.lba, range.count);
}

void DiskModel::write10(DiskExchange& exchange)
{
    BlockRange range = RangeOf(exchange.cdb);
    if (ExchangeRefusesRelative(exchange) || !requireRange(exchange, range.lba, range.count))
        return;
    if (auto data = ExchangeReceiveOut(exchange, size_t{range.count} * config_.blockLength))
        writeBlocks(exchange, *data, range.lba);
}

void DiskModel::seek10(DiskExchange& exchange)
{
    requireRange(exchange, ReadBe32(&exchange.cdb[2]), 1);
}

void DiskModel::writeAndVerify(DiskExchange& exchange)
{
    BlockRange range = RangeOf(exchange.cdb);
    if (ExchangeRefusesRelative(exchange) || !requireRange(exchange, range.lba, range.count))
        return;
    auto data = ExchangeReceiveOut(exchange, size_t{range.count} * config_.blockLength);
    if (!data)
        return;
    if (writeBlocks(exchange, *data, range.lba) && (exchange.cdb[1] & kByteCheck))
        compareBlocks(exchange, *data, range.lba);
}

void DiskModel::verify10(DiskExchange& exchange)
{
    BlockRange range = RangeOf(exchange.cdb);
    if (ExchangeRefusesRelative(exchange) || !requireRange(exchange, range.lba, range.count))
        return;
    if (std::optional<uint32_t> bad = firstBadBlock(range.lba, range.count)) {
        failUnreadable(exchange, *bad);
        return;
    }
    if (!(exchange.cdb[1] & kByteCheck))
        return;
    if (auto data = ExchangeReceiveOut(exchange, size_t{range.count} * config_.blockLength))
        compareBlocks(exchange, *data, range.lba);
}

void DiskModel::preFetch(DiskExchange& exchange)
{
    BlockRange range = RangeOf(exchange.cdb);
    if (ExchangeRefusesRelative(exchange) || !requireRange(exchange, range.lba, range.count))
        return;
    // Condition met: the blocks fit in the cache.
    if (uint64_t{range.count} * config_.blockLength <= kCacheBytes)
        exchange.answer.status = targetConditionMet;
}

void DiskModel::synchronizeCache(DiskExchange& exchange)
{
    BlockRange range = RangeOf(exchange.cdb);
    if (ExchangeRefusesRelative(exchange))
        return;
    requireRange(exchange, range.lba, range.count);
}

void DiskModel::writeSame(DiskExchange& exchange)
{
    BlockRange range = RangeOf(exchange.cdb);
    if (exchange.cdb[1] & kWriteSameDataBits) {
        ExchangeFailCdbField(exchange, 1, (exchange.cdb[1] & 0x04) ? 2 : 1);
        return;
    }
    if (ExchangeRefusesRelative(exchange))
        return;
    if (range.count == 0 && range.lba < config_.blockCount)
        range.count = config_.blockCount - range.lba;   // to the end of the medium
    if (!requireRange(exchange, range.lba, range.count))
        return;
    auto block = ExchangeReceiveOut(exchange, config_.blockLength);
    if (!block || writesLost_)
        return;
    if (!medium_.fill(range.lba, range.count, *block)) {
        failWrite(exchange, range.lba);
        return;
    }
    badEcc_.erase(badEcc_.lower_bound(range.lba), badEcc_.lower_bound(range.lba + uint64_t{range.count}));
}
