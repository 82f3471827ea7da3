#include <algorithm>
#include <array>
#include <optional>

#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "platform/scsi_opcodes.h"
#include "scsi/board_request.h"
#include "scsi/busy_character.h"
#include "scsi/unavailable_transport.h"
#include "scsi/vesko_adapter.h"

namespace {

using namespace vesko;

constexpr uint8_t kStatusBits = kBusy | kInterruptPending;
constexpr uint8_t kStartBlock = kRequestStart << 4;
constexpr uint8_t kImmediate = kRequestImmediate << 4;
constexpr uint8_t kEndOfInterrupt = kRequestEndOfInterrupt << 4;

constexpr int kResetHoldSeconds = 1;
constexpr int kResetSettleSeconds = 5;

// (target status AND 1Eh) / 2
constexpr uint8_t kStatusBitsMask = 0x1E;
constexpr uint8_t kShownCheckCondition = 1;
constexpr uint8_t kShownBusy = 4;
constexpr uint8_t kShownConflict = 12;

constexpr std::array<uint8_t, 3> kCompletedIds = {veskoCompleted, veskoCompletedAfterRetry, veskoImmediateDone};
constexpr std::array<uint8_t, 3> kAdapterFailureIds = {veskoHardwareFailure, veskoRejected, veskoAdapterFailure};

struct DeviceErrorRow {
    uint8_t deviceError;
    uint8_t hostStatus;
};
constexpr DeviceErrorRow kDeviceErrors[] = {
    {veskoSelectionTimeout, hostSelectionTimeout},
    {veskoBusFree, hostUnexpectedBusFree},
    {veskoLengthMismatch, hostDataOverUnderrun},
};

constexpr std::array<uint8_t, 6> kRequestSenseCdb = {opRequestSense, 0, 0, 0, 0x20, 0};
constexpr uint32_t kSenseLength = 32;

// The busy character: bits 14 and 15 of a counter that grows by 4 a poll.
constexpr uint16_t kBusyCounterStep = 4;
constexpr uint16_t kBusyStepMask = 0x3FFF;
constexpr int kBusyForeground = 7;
constexpr int kBusyBackground = 0;

bool among(uint8_t id, std::span<const uint8_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

uint8_t readRegister(uint16_t base, VeskoRegister r) { return PortIn(static_cast<uint16_t>(base + r)); }

void writeRegister(uint16_t base, VeskoRegister r, uint8_t value) { PortOut(static_cast<uint16_t>(base + r), value); }

// Until the adapter is not busy; interrupts stay off once it is so.
bool waitNotBusy(uint16_t base, const BoardDeadline& deadline)
{
    for (;;) {
        InterruptsDisable();
        if ((readRegister(base, veskoBasicStatusRegister) & kBusy) == 0) {
            return true;
        }
        InterruptsEnable();
        if (deadline.passed()) {
            return false;
        }
    }
}

// Until an interrupt is pending and the adapter not busy, with the busy
// character; then the end of interrupt, and interrupts on. Answers the
// interrupt status byte; none when the wait gave up (interrupts on).
std::optional<uint8_t> waitCompletion(uint16_t base, const BoardDeadline& deadline)
{
    uint16_t counter = 0;
    bool shown = false;
    for (;;) {
        InterruptsDisable();
        if ((readRegister(base, veskoBasicStatusRegister) & kStatusBits) == kInterruptPending) {
            break;
        }
        InterruptsEnable();
        if ((counter & kBusyStepMask) == 0) {
            BusyCharacterDraw(counter >> 14, kBusyForeground, kBusyBackground);
            shown = true;
        }
        counter = static_cast<uint16_t>(counter + kBusyCounterStep);
        ConsoleRefresh();
        if (deadline.passed()) {
            BusyCharacterErase();
            return std::nullopt;
        }
    }
    if (shown) {
        BusyCharacterErase();
    }
    const uint8_t interruptStatus = readRegister(base, veskoInterruptStatusRegister);
    writeRegister(base, veskoAttentionRegister, kEndOfInterrupt | (interruptStatus & 0x0F));
    InterruptsEnable();
    return interruptStatus;
}

// Waits until not busy, writes the command interface register (low word
// first) and the attention register, and waits for completion; each wait
// gives up after waitMilliseconds.
std::optional<uint8_t> runCommand(uint16_t base, uint32_t command, uint8_t attention, int64_t waitMilliseconds)
{
    if (!waitNotBusy(base, BoardDeadline::After(waitMilliseconds))) {
        return std::nullopt;
    }
    PortOut16(static_cast<uint16_t>(base + veskoCommandInterfaceRegister), static_cast<uint16_t>(command));
    PortOut16(static_cast<uint16_t>(base + kCommandInterfaceHigh), static_cast<uint16_t>(command >> 16));
    writeRegister(base, veskoAttentionRegister, attention);
    return waitCompletion(base, BoardDeadline::After(waitMilliseconds));
}

void buildControlBlock(VeskoAdapterRecord& record, uint8_t cdbLength, const uint8_t* cdb, DirectionCode direction,
                       uint32_t transferLength, uint32_t dataAddress)
{
    VeskoControlBlock& block = record.controlBlock;
    block.fill(0);
    WriteLe16(&block[kBlockCommand], kCommandWord);
    WriteLe16(&block[kBlockEnable], direction == directionOut ? kEnableAlways : kEnableAlways | kEnableRead);
    WriteLe32(&block[kBlockCdbLength], cdbLength);
    WriteLe32(&block[kBlockData], dataAddress);
    WriteLe32(&block[kBlockLength], transferLength);
    WriteLe32(&block[kBlockStatus], record.statusAddress.address());
    std::copy_n(cdb, cdbLength, block.begin() + kBlockCdb);
    record.statusBlock.fill(0);
}

// A request given up on: aborted, and the adapter reset before the next.
uint16_t abandoned(ScsiStatus& status, VeskoAdapterRecord& record)
{
    BoardStatusSet(status, srbAborted, hostOk, targetGood);
    record.resetBeforeNext = true;
    return rcCommandError;
}

// The same control block, now for a Request Sense into the record's sense field.
uint16_t automaticRequestSense(ScsiStatus& status, VeskoAdapterRecord& record, uint8_t target)
{
    PhysicalBuffer sense(status.sense);
    buildControlBlock(record, kRequestSenseCdb.size(), kRequestSenseCdb.data(), directionIn, kSenseLength,
                      sense.address());
    std::optional<uint8_t> outcome = runCommand(record.base(), record.controlAddress.address(),
                                                kStartBlock | target, BoardWaitMilliseconds(opRequestSense));
    if (!outcome) {
        return abandoned(status, record);
    }
    if ((*outcome >> 4) == veskoCompleted) {
        status.completion = srbDoneWithError;
        status.hostStatus = hostOk;
        status.targetStatus = targetCheckCondition;
    } else {
        BoardStatusSet(status, srbDoneWithError, hostOk, targetGood);
    }
    return rcCommandError;
}

uint16_t mapOutcome(ScsiStatus& status, VeskoAdapterRecord& record, uint8_t target, uint8_t operationCode,
                    uint8_t interruptStatus)
{
    const uint8_t id = interruptStatus >> 4;
    if (among(id, kCompletedIds)) {
        BoardStatusSet(status, srbDone, hostOk, targetGood);
        return rcOk;
    }
    if (among(id, kAdapterFailureIds)) {
        BoardStatusSet(status, srbNoDevice, hostOk, targetGood);
        return rcCommandError;
    }
    switch ((record.statusBlock[kStatusTarget] & kStatusBitsMask) / 2) {
    case kShownCheckCondition:
        if (operationCode == opRequestSense) {
            BoardStatusSet(status, srbNoDevice, hostOk, targetGood);
            return rcCommandError;
        }
        return automaticRequestSense(status, record, target);
    case kShownConflict:
        BoardStatusSet(status, srbDoneWithError, hostOk, targetReservationConflict);
        return rcCommandError;
    case kShownBusy:
        BoardStatusSet(status, srbDoneWithError, hostOk, targetBusy);
        return rcCommandError;
    default:
        break;
    }
    uint16_t hostStatus = hostOk;
    for (const DeviceErrorRow& row : kDeviceErrors) {
        if (row.deviceError == record.statusBlock[kStatusDeviceError]) {
            hostStatus = row.hostStatus;
        }
    }
    BoardStatusSet(status, srbDoneWithError, hostStatus, targetGood);
    return rcCommandError;
}

} // namespace

bool VeskoReset(VeskoAdapterRecord& record)
{
    const uint16_t base = record.base();
    const uint8_t control = readRegister(base, veskoControlRegister);
    writeRegister(base, veskoControlRegister, control | kControlReset);
    Delay(kResetHoldSeconds);
    writeRegister(base, veskoControlRegister, control & static_cast<uint8_t>(~kControlReset));
    // The interrupts the reset leaves are acknowledged until all is quiet.
    const bool quiet = BoardWait(BoardDeadline::After(kBoardOpenWaitMilliseconds), [&] {
        const uint8_t state = readRegister(base, veskoBasicStatusRegister);
        if (state == kInterruptPending) {
            const uint8_t interruptStatus = readRegister(base, veskoInterruptStatusRegister);
            writeRegister(base, veskoAttentionRegister, kEndOfInterrupt | (interruptStatus & 0x0F));
        }
        return (state & kStatusBits) == 0;
    });
    if (!quiet) {
        return false;
    }
    writeRegister(base, veskoControlRegister, kControlDriving);
    if (!runCommand(base, kImmediateEnable, kImmediate | kAdapterDevice, kBoardOpenWaitMilliseconds)) {
        return false;
    }
    writeRegister(base, veskoControlRegister, kControlIdle);
    Delay(kResetSettleSeconds);
    return true;
}

uint16_t VeskoExecute(ScsiStatus& status, VeskoAdapterRecord& record, uint8_t target, uint8_t cdbLength,
                      const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data)
{
    if (!BoardCdbLengthKnown(cdbLength)) {
        return rcBadCdbLength;
    }
    if (target >= kAdapterDevice) {   // the adapter's own device number: no target answers there
        BoardStatusSet(status, srbDoneWithError, hostSelectionTimeout, targetGood);
        return rcCommandError;
    }
    PhysicalBuffer buffer(std::span<uint8_t>(data, data == nullptr ? 0 : transferLength));
    if (transferLength != 0 && buffer.address() == 0) {
        return TransportUnavailable(status);
    }
    if (record.resetBeforeNext) {
        if (!VeskoReset(record)) {
            return abandoned(status, record);
        }
        record.resetBeforeNext = false;
    }
    status.sense.fill(0);
    buildControlBlock(record, cdbLength, cdb, direction, transferLength, buffer.address());
    const uint16_t base = record.base();
    writeRegister(base, veskoControlRegister, kControlDriving);
    std::optional<uint8_t> outcome =
        runCommand(base, record.controlAddress.address(), kStartBlock | target, BoardWaitMilliseconds(cdb[0]));
    if (!outcome) {
        return abandoned(status, record);
    }
    const uint16_t result = mapOutcome(status, record, target, cdb[0], *outcome);
    writeRegister(base, veskoControlRegister, kControlIdle);
    return result;
}
