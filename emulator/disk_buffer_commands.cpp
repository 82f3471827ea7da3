// Read Buffer and Write Buffer, the data modes on buffer 0: combined header
// and data (0), data (2) and, for Read Buffer, the descriptor (3). Other
// modes and buffers belong to the drive families.

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"

namespace {

constexpr uint8_t kModeMask = 0x0F;
constexpr uint8_t kCombinedMode = 0x00;
constexpr uint8_t kDataMode = 0x02;
constexpr uint8_t kDescriptorMode = 0x03;
constexpr size_t kBufferHeader = 4;

struct BufferRequest {
    uint8_t mode;
    uint8_t id;
    uint32_t offset;
    uint32_t length;
};

BufferRequest BufferRequestOf(std::span<const uint8_t> cdb)
{
    return {static_cast<uint8_t>(cdb[1] & kModeMask), cdb[2], ReadBe24(&cdb[3]), ReadBe24(&cdb[6])};
}

// Checks the buffer ID, and for mode 0 the offset; false when the exchange failed.
bool CheckBuffer(DiskExchange& exchange, const BufferRequest& request)
{
    if (request.id != 0) {
        ExchangeFailCdbField(exchange, 2);
        return false;
    }
    if (request.mode == kCombinedMode && request.offset != 0) {
        ExchangeFailCdbField(exchange, 3);
        return false;
    }
    return true;
}

} // namespace

void DiskModel::readBuffer(DiskExchange& exchange)
{
    BufferRequest request = BufferRequestOf(exchange.cdb);
    std::vector<uint8_t> data;
    switch (request.mode) {
    case kCombinedMode:
        if (!CheckBuffer(exchange, request))
            return;
        data.resize(kBufferHeader);
        WriteBe24(&data[1], static_cast<uint32_t>(buffer_.size()));
        data.insert(data.end(), buffer_.begin(), buffer_.end());
        break;
    case kDataMode:
        if (!CheckBuffer(exchange, request))
            return;
        if (request.offset > buffer_.size() || request.length > buffer_.size() - request.offset) {
            ExchangeFailCdbField(exchange, 3);
            return;
        }
        data.assign(buffer_.begin() + request.offset, buffer_.begin() + request.offset + request.length);
        break;
    case kDescriptorMode:
        if (!CheckBuffer(exchange, request))
            return;
        data.resize(kBufferHeader);
        WriteBe24(&data[1], static_cast<uint32_t>(buffer_.size()));
        break;
    default:
        ExchangeFailCdbField(exchange, 1, 0);
        return;
    }
    ExchangeSendIn(exchange, std::span(data).first(std::min<size_t>(request.length, data.size())));
}

void DiskModel::writeBuffer(DiskExchange& exchange)
{
    BufferRequest request = BufferRequestOf(exchange.cdb);
    if (request.mode != kCombinedMode && request.mode != kDataMode) {
        ExchangeFailCdbField(exchange, 1, 0);
        return;
    }
    if (!CheckBuffer(exchange, request))
        return;
    size_t skip = request.mode == kCombinedMode ? kBufferHeader : 0;
    size_t room = buffer_.size() - std::min<size_t>(request.offset, buffer_.size());
    if (request.length < skip && request.length != 0) {
        ExchangeFail(exchange, sense::kParameterListLength);
        return;
    }
    if (request.length > skip + room) {
        ExchangeFailCdbField(exchange, request.mode == kCombinedMode ? 6 : 3);
        return;
    }
    auto data = ExchangeReceiveOut(exchange, request.length);
    if (data && data->size() > skip)
        std::copy(data->begin() + skip, data->end(), buffer_.begin() + request.offset);
}
