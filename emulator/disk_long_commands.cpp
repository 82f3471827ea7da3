// Read Long and Write Long: a block with its ECC bytes. A Write Long whose
// ECC bytes do not fit the data leaves a block that reads fail on until it
// is written again, reassigned or formatted.

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"

std::vector<uint8_t> DiskModel::blockEcc(uint32_t lba, std::span<const uint8_t> block) const
{
    std::vector<uint8_t> ecc(config_.eccBytes, 0);
    for (size_t i = 0; i < ecc.size(); ++i)
        ecc[i] = static_cast<uint8_t>(lba >> (8 * (i % 4)));
    for (size_t j = 0; j < block.size() && !ecc.empty(); ++j)
        ecc[j % ecc.size()] ^= block[j];
    return ecc;
}

// Read Long and Write Long move a block with its ECC bytes; any other length
// is refused with the difference in the information field.
bool DiskModel::requireLongLength(DiskExchange& exchange)
{
    uint32_t wanted = config_.blockLength + config_.eccBytes;
    uint16_t given = ReadBe16(&exchange.cdb[7]);
    if (given == wanted)
        return true;
    exchange.answer.status = targetCheckCondition;
    exchange.answer.sense = SenseWithInformation(sense::kInvalidFieldInCdb, given - wanted);
    exchange.answer.sense[2] |= sense::kIncorrectLength;
    SenseSetFieldPointer(exchange.answer.sense, true, 7);
    return false;
}

void DiskModel::readLong(DiskExchange& exchange)
{
    uint32_t lba = ReadBe32(&exchange.cdb[2]);
    if (ExchangeRefusesRelative(exchange) || !requireRange(exchange, lba, 1) || !requireLongLength(exchange))
        return;
    std::vector<uint8_t> data(config_.blockLength);
    if (!medium_.read(lba, data)) {
        failUnreadable(exchange, lba);
        return;
    }
    auto bad = badEcc_.find(lba);
    std::vector<uint8_t> ecc = bad != badEcc_.end() ? bad->second : blockEcc(lba, data);
    data.insert(data.end(), ecc.begin(), ecc.end());
    ExchangeSendIn(exchange, data);
}

void DiskModel::writeLong(DiskExchange& exchange)
{
    uint32_t lba = ReadBe32(&exchange.cdb[2]);
    if (ExchangeRefusesRelative(exchange) || !requireRange(exchange, lba, 1) || !requireLongLength(exchange))
        return;
    auto data = ExchangeReceiveOut(exchange, config_.blockLength + config_.eccBytes);
    if (!data || writesLost_)
        return;
    std::span<const uint8_t> block = data->first(config_.blockLength);
    std::span<const uint8_t> ecc = data->subspan(config_.blockLength);
    if (!medium_.write(lba, block)) {
        failWrite(exchange, lba);
        return;
    }
    std::vector<uint8_t> good = blockEcc(lba, block);
    if (std::equal(ecc.begin(), ecc.end(), good.begin(), good.end()))
        badEcc_.erase(lba);
    else
        badEcc_[lba].assign(ecc.begin(), ecc.end());   // reads of it fail from now on
}
