#include <algorithm>

#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "scsi/board_request.h"
#include "scsi/quillet_controller.h"
#include "scsi/unavailable_transport.h"

namespace {

using namespace quillet;

constexpr uint32_t kLengthLimit = 0xFBFF;
constexpr uint8_t kLastTarget = 13;   // channel 1, device 6

struct ResultRow {
    uint16_t code;
    uint16_t completion;
    uint16_t hostStatus;
    uint16_t targetStatus;
    uint16_t result;
};
constexpr ResultRow kResults[] = {
    {quilletGood, srbDone, hostOk, targetGood, rcOk},
    {quilletCheckCondition, srbDoneWithError, hostOk, targetCheckCondition, rcCommandError},
    {quilletBusy, srbDoneWithError, hostOk, targetBusy, rcCommandError},
    {quilletNoAnswer, srbNoDevice, hostSelectionTimeout, targetGood, quilletNoAnswer},
    {quilletNoAnswerToo, srbNoDevice, hostSelectionTimeout, targetGood, quilletNoAnswerToo},
};

uint8_t readMailbox(const QuilletRecord& record, uint32_t r) { return BusMemoryRead(record.registerWindow + r); }

// The first write of register 0 goes at once; every later one waits until
// the controller has taken the command before. Each write is read back.
bool writeMailbox(QuilletRecord& record, uint32_t r, uint8_t value, int64_t waitMilliseconds)
{
    if (r == kCommand && record.firstWriteFlag != 0) {
        record.firstWriteFlag = 0;
    } else if (r == kCommand && !BoardWait(BoardDeadline::After(waitMilliseconds),
                                           [&] { return readMailbox(record, kCommand) == 0x00; })) {
        return false;
    }
    BusMemoryWrite(record.registerWindow + r, value);
    return BoardWait(BoardDeadline::After(waitMilliseconds), [&] { return readMailbox(record, r) == value; });
}

bool post(QuilletRecord& record, int64_t waitMilliseconds)
{
    uint8_t address[4];
    WriteLe32(address, record.requestAddress.address());
    if (!writeMailbox(record, kCommand, kExecute, waitMilliseconds) ||
        !writeMailbox(record, kSecond, 0x00, waitMilliseconds)) {
        return false;
    }
    for (uint32_t i = 0; i < 4; ++i) {
        if (!writeMailbox(record, kBlockAddress + i, address[i], waitMilliseconds)) {
            return false;
        }
    }
    return true;
}

// The port handshake, interrupts off from D0h to D1h.
bool handshake(const QuilletRecord& record, int64_t waitMilliseconds)
{
    const uint16_t base = record.portBase;
    InterruptsDisable();
    PortOut(static_cast<uint16_t>(base + kControlPort), kSelect);
    PortOut(static_cast<uint16_t>(base + kHandshakePort), kHandshakeBegin);
    const bool done = BoardWait(BoardDeadline::After(waitMilliseconds), [&] {
        ConsoleRefresh();
        return (PortIn(static_cast<uint16_t>(base + kStatusPort)) & kDoneBit) != 0;
    });
    if (done) {
        PortOut(static_cast<uint16_t>(base + kControlPort), kAcknowledge);
        PortIn(static_cast<uint16_t>(base + kStatusPort));
        PortOut(static_cast<uint16_t>(base + kHandshakePort), kHandshakeEnd);
    }
    InterruptsEnable();
    return done;
}

void fillBlock(QuilletRequestBlock& block, uint8_t target, uint8_t cdbLength, const uint8_t* cdb,
               DirectionCode direction, uint32_t transferLength, uint32_t dataAddress)
{
    block.fill(0);
    block[kBlockTarget] = static_cast<uint8_t>((target / kChannelDevices) * 16 + target % kChannelDevices);
    block[kBlockDirection] = transferLength == 0        ? kNoData
                             : direction == directionIn  ? kDataIn
                             : direction == directionOut ? kDataOut
                                                         : kNoData;
    WriteLe16(&block[kBlockLength], static_cast<uint16_t>(transferLength));
    WriteLe32(&block[kBlockData], dataAddress);
    block[kBlockCdbLength] = cdbLength;
    block[kBlockMarker] = kMarker;
    std::copy_n(cdb, cdbLength, block.begin() + kBlockCdb);
}

uint16_t mapResult(ScsiStatus& status, const QuilletRecord& record, uint16_t code)
{
    const ResultRow* row = std::find_if(std::begin(kResults), std::end(kResults),
                                        [&](const ResultRow& r) { return r.code == code; });
    if (row == std::end(kResults)) {
        BoardStatusSet(status, srbInvalidRequest, hostOk, targetGood);
    } else {
        BoardStatusSet(status, row->completion, row->hostStatus, row->targetStatus);
    }
    std::copy_n(record.requestBlock.begin() + kBlockSense, status.sense.size(), status.sense.begin());
    return row == std::end(kResults) ? code : row->result;
}

} // namespace

uint16_t QuilletExecute(ScsiStatus& status, QuilletRecord& record, uint8_t target, uint8_t cdbLength,
                        const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data)
{
    if (!BoardCdbLengthKnown(cdbLength)) {
        return rcBadCdbLength;
    }
    if (target > kLastTarget) {   // no place on either channel
        BoardStatusSet(status, srbNoDevice, hostSelectionTimeout, targetGood);
        return quilletNoAnswer;
    }
    PhysicalBuffer buffer(std::span<uint8_t>(data, data == nullptr ? 0 : transferLength));
    if (transferLength > kLengthLimit || (transferLength != 0 && buffer.address() == 0)) {
        return TransportUnavailable(status);
    }
    fillBlock(record.requestBlock, target, cdbLength, cdb, direction, transferLength, buffer.address());
    const int64_t wait = BoardWaitMilliseconds(cdb[0]);
    if (!post(record, wait) || !handshake(record, wait)) {
        BoardStatusSet(status, srbAborted, hostOk, targetGood);
        return rcCommandError;
    }
    const uint16_t code = static_cast<uint16_t>(readMailbox(record, kResultLow) + 256 * readMailbox(record, kResultHigh));
    readMailbox(record, kRequestCount);
    return mapResult(status, record, code);
}
