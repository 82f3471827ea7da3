#include <array>

#include "cso/cso_log.h"
#include "cso/cso_run.h"
#include "cso/cso_run_screen.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/dos_format.h"
#include "platform/terminal_restore.h"
#include "scsi/builders.h"
#include "scsi/scsi_status.h"

uint16_t CsoStartAnswer(uint16_t answer, const ScsiStatus& status)
{
    return answer == rcCommandError && status.targetStatus == targetCheckCondition ? startCheckCondition
                                                                                  : startFailed;
}

uint16_t CsoTargetCapacity(CsoRunState& run, uint8_t id, std::span<const uint8_t, kCsoCapacityBytes> capacity)
{
    const CsoSettings& settings = *run.settings;
    const CsoTargetSettings& form = settings.targets[id];
    CsoTarget& target = run.targets[id];
    const uint32_t lastLba = ReadBe32(&capacity[0]);
    const uint32_t blockLength = ReadBe32(&capacity[4]);
    if (blockLength == 0 || blockLength > kCsoBufferSize) {
        const std::string message =
            DosFormat("Target %d has a block length of %lu, which CSO cannot use.", id,
                      static_cast<unsigned long>(blockLength));
        CsoStatusShow(run, message);
        if (form.log != 0 && target.log.isOpen()) {
            target.log.write(message + "\n");
        }
        return startFailed;
    }
    target.blockLength = static_cast<uint16_t>(blockLength);
    target.maxLba = std::min(form.maxLba, lastLba);
    target.minLba = std::min(form.minLba, lastLba);
    const uint64_t range = static_cast<uint64_t>(target.maxLba) - target.minLba + 1;
    uint64_t maximum = std::min<uint64_t>(settings.maximumTransfer, kCsoBufferSize / blockLength);
    maximum = std::min(maximum, range);
    target.maximumTransfer = static_cast<uint16_t>(maximum);
    target.minimumTransfer = std::min(settings.minimumTransfer, target.maximumTransfer);
    target.currentLba = target.maxLba + 1;
    target.currentLength = static_cast<uint16_t>(target.maximumTransfer + 1);
    if (form.log != 0 && target.log.isOpen()) {
        target.log.write(CsoLogHeader(target, id, run.extended));
    }
    return startReady;
}

uint16_t CsoStartTarget(CsoRunState& run, uint8_t id)
{
    ScsiStatus status;
    uint16_t answer = ScsiTestUnitReady(status, run.adapter, id);
    if (answer != rcOk) {
        if (CsoStartAnswer(answer, status) != startCheckCondition) {
            return startFailed;
        }
        answer = ScsiStartStopUnit(status, run.adapter, id, 0, 1);
        if (answer != rcOk) {
            return CsoStartAnswer(answer, status);
        }
    }
    std::array<uint8_t, kCsoCapacityBytes> capacity{};
    answer = ScsiReadCapacity(status, run.adapter, id, 0, 0, capacity);
    if (answer != rcOk) {
        return CsoStartAnswer(answer, status);
    }
    return CsoTargetCapacity(run, id, capacity);
}

void CsoRestartTarget(CsoRunState& run, uint8_t id)
{
    CsoTarget& target = run.targets[id];
    if (run.settings->restartDrives == 0 || target.active == 0) {
        target.active = 0;
        return;
    }
    CsoStatusShow(run, DosFormat("Attempting to Restart Target %1d.", id));
    const int64_t begun = ClockMonotonicSeconds();
    for (;;) {
        if (CsoStartTarget(run, id) == startReady) {
            target.up = 1;
            return;
        }
        if (ClockMonotonicSeconds() - begun >= run.settings->restartTimeout) {
            target.active = 0;
            return;
        }
        if (TerminationPending() != 0) {
            return;   // still down; the run ends after this pass
        }
        ClockSleepMilliseconds(kCsoRestartPauseMilliseconds);
    }
}
