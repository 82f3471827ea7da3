#include "emulator/disk_exchange.h"

#include <algorithm>

void ExchangeFail(DiskExchange& exchange, const SenseCondition& condition)
{
    exchange.answer.status = targetCheckCondition;
    exchange.answer.sense = SenseOf(condition);
}

void ExchangeFailCdbField(DiskExchange& exchange, uint16_t byte, int bit)
{
    ExchangeFail(exchange, sense::kInvalidFieldInCdb);
    SenseSetFieldPointer(exchange.answer.sense, true, byte, bit);
}

void ExchangeFailParameter(DiskExchange& exchange, uint16_t byte, int bit)
{
    ExchangeFail(exchange, sense::kInvalidFieldInParameters);
    SenseSetFieldPointer(exchange.answer.sense, false, byte, bit);
}

void ExchangeSendIn(DiskExchange& exchange, std::span<const uint8_t> bytes)
{
    if (exchange.direction != directionIn) {
        if (!bytes.empty())
            exchange.answer.host = hostDataOverUnderrun;
        return;
    }
    size_t moved = std::min(bytes.size(), exchange.data.size());
    std::copy_n(bytes.begin(), moved, exchange.data.begin());
    exchange.answer.transferred = static_cast<uint32_t>(moved);
    if (moved < bytes.size())
        exchange.answer.host = hostDataOverUnderrun;
}

std::optional<std::span<const uint8_t>> ExchangeReceiveOut(DiskExchange& exchange, size_t length)
{
    if (length == 0)
        return std::span<const uint8_t>{};
    if (exchange.direction != directionOut || exchange.data.size() < length) {
        exchange.answer.host = hostDataOverUnderrun;
        return std::nullopt;
    }
    exchange.answer.transferred = static_cast<uint32_t>(length);
    return std::span<const uint8_t>(exchange.data.first(length));
}

bool ExchangeCdbFits(DiskExchange& exchange, size_t length)
{
    if (exchange.cdb.size() >= length)
        return true;
    exchange.answer.host = hostPhaseSequenceFailure;
    return false;
}

bool ExchangeRefusesRelative(DiskExchange& exchange)
{
    constexpr uint8_t kRelativeAddress = 0x01;
    if (!(exchange.cdb[1] & kRelativeAddress))
        return false;
    ExchangeFailCdbField(exchange, 1, 0);
    return true;
}
