#include "scsi/aspi_transport.h"

#include <algorithm>
#include <span>

#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "scsi/busy_character.h"
#include "scsi/debug_output.h"
#include "scsi/port_probe.h"
#include "scsi/program_settings.h"

namespace {

constexpr size_t kInquiryBytesPerLine = 16;
constexpr uint16_t kBusyCharacterPeriod = 1024;   // polls per busy character step

uint8_t hostAdapterByte() { return static_cast<uint8_t>(Settings().hostAdapterNumber & 0xFF); }

// Polls a sent block's status byte until the manager completes it.
void waitFor(ScsiManager& manager, std::span<uint8_t> block, bool showBusy)
{
    uint16_t polls = 0;
    bool shown = false;
    while (block[srb::kStatus] == srbPending) {
        if (showBusy && polls % kBusyCharacterPeriod == 0) {
            BusyCharacterShow(polls);
            shown = true;
        }
        // What was drawn before the command reaches the screen while it runs.
        ConsoleRefresh();
        ++polls;
        manager.poll();
    }
    if (shown) {
        BusyCharacterErase();
    }
}

bool knownCdbLength(uint8_t cdbLength) { return cdbLength == 6 || cdbLength == 10 || cdbLength == 12; }

} // namespace

uint16_t AspiStart(AspiRequest& request, ScsiManager& manager, uint8_t target, uint8_t cdbLength, const uint8_t* cdb,
                   DirectionCode direction, uint32_t transferLength, uint8_t* data)
{
    if (!knownCdbLength(cdbLength)) {
        return rcBadCdbLength;
    }
    // Every byte of the block is set: the fixed head and the sense area cleared
    // by constant lengths (cheap), the CDB copied below.
    request.cdbLength = cdbLength;
    const std::span<uint8_t> block = request.block();
    std::fill_n(block.begin(), srb::kCdb, uint8_t{0});
    std::fill_n(block.begin() + srb::senseOffset(cdbLength), srb::kSenseBytes, uint8_t{0});

    block[srb::kCommand] = srbExecuteIo;
    block[srb::kHostAdapter] = hostAdapterByte();
    block[srb::kFlags] = direction;
    block[srb::kTarget] = target;
    WriteLe32(&block[srb::kDataLength], transferLength);
    block[srb::kSenseLength] = srb::kSenseBytes;
    block[srb::kCdbLength] = cdbLength;
    std::copy_n(cdb, cdbLength, block.begin() + srb::kCdb);

    std::span<uint8_t> buffer;
    if (direction != directionNone && data != nullptr) {
        buffer = std::span<uint8_t>(data, transferLength);
    }
    request.transferLimit = buffer.empty() ? 0u : transferLength;
    manager.send(block, buffer);
    return rcOk;
}

void AspiWait(AspiRequest& request, ScsiManager& manager) { waitFor(manager, request.block(), true); }

uint16_t AspiFinish(AspiRequest& request, ScsiStatus& status)
{
    const std::span<uint8_t> block = request.block();
    status.completion = srbDone;
    status.hostStatus = hostOk;
    status.targetStatus = targetGood;
    status.sense.fill(0);
    const uint8_t completion = block[srb::kStatus];
    status.transferred = std::min(ReadLe32(&block[srb::kTransferred]), request.transferLimit);
    if (completion == srbDone) {
        return rcOk;
    }
    status.completion = completion;
    status.hostStatus = block[srb::kHostStatus];
    status.targetStatus = block[srb::kTargetStatus];
    if (Settings().adapterType == adapterAspiIsa &&
        (status.hostStatus == hostDataOverUnderrun || status.hostStatus == hostPhaseSequenceFailure)) {
        HostAdapterReinitialise();
    }
    if (status.targetStatus == targetCheckCondition) {
        std::copy_n(block.begin() + srb::senseOffset(request.cdbLength), srb::kSenseBytes, status.sense.begin());
    }
    return rcCommandError;
}

uint16_t AspiHostAdapterInquiry(ScsiManager& manager, std::array<uint8_t, srb::kInquirySize>& block)
{
    block.fill(0);
    block[srb::kCommand] = srbHostAdapterInquiry;
    block[srb::kHostAdapter] = hostAdapterByte();
    manager.send(block, {});
    waitFor(manager, block, false);
    if (Settings().debugMode != 0) {
        DebugPrintBytes(block, kInquiryBytesPerLine);
        DebugWaitKey();
    }
    return block[srb::kStatus] == srbDone ? rcOk : rcCommandError;
}

uint8_t AspiResetDevice(ScsiManager& manager, uint8_t target, std::array<uint8_t, srb::kResetSize>& block)
{
    block.fill(0);
    block[srb::kCommand] = srbResetDevice;
    block[srb::kHostAdapter] = hostAdapterByte();
    block[srb::kTarget] = target;
    manager.send(block, {});
    waitFor(manager, block, false);
    return block[srb::kStatus];
}
