#include <cstdint>

#include "cso/cso_random.h"
#include "cso/cso_report.h"
#include "cso/cso_run.h"
#include "scsi/builders.h"

namespace {

void lengthchoose(const CsoSettings& settings, CsoTarget& target)
{
    if (settings.lengthMode == lengthRandom) {
        target.currentLength = static_cast<uint16_t>(
            CsoRandom(static_cast<int16_t>(target.minimumTransfer), static_cast<int16_t>(target.maximumTransfer)));
    } else if (target.currentLength < target.maximumTransfer) {
        ++target.currentLength;
    } else {
        target.currentLength = target.minimumTransfer;
    }
}

void lbachoose(const CsoSettings& settings, const CsoTargetSettings& form, CsoTarget& target)
{
    const uint64_t length = target.currentLength;
    if (settings.lbaPattern == csoRandom) {
        target.currentLba = CsoRandom32(form.minLba, target.maxLba);
        if (target.currentLba + length > target.maxLba) {
            target.currentLba = static_cast<uint32_t>(target.maxLba - length + 1);
        }
        return;
    }
    const uint64_t next = static_cast<uint64_t>(target.currentLba) + length;
    if (next > target.maxLba) {
        target.currentLba = target.minLba;
    } else {
        target.currentLba = static_cast<uint32_t>(next);
    }
    if (target.currentLba + length - 1 > target.maxLba) {
        target.currentLength = static_cast<uint16_t>(target.maxLba - target.currentLba + 1);
    }
}

} // namespace

bool CsoOperationDeal(const CsoSettings& settings, const CsoTargetSettings& form, CsoTarget& target)
{
    lengthchoose(settings, target);
    lbachoose(settings, form, target);
    const int16_t h = CsoRandom(0, static_cast<int16_t>(kCsoWindow - 1 - target.windowReads - target.windowWrites));
    return form.writeProtect != 0 || settings.readRatio - target.windowReads > h;
}

void CsoOperationCount(CsoTarget& target, bool read, bool counts)
{
    if (counts) {
        const double bytes = static_cast<double>(target.blockLength) * target.currentLength;
        if (read) {
            ++target.windowReads;
            target.bytesRead += bytes;
        } else {
            ++target.windowWrites;
            target.bytesWritten += bytes;
        }
    }
    ++target.operations;
    if (target.windowReads + target.windowWrites >= kCsoWindow) {
        target.windowReads = 0;
        target.windowWrites = 0;
    }
}

void CsoOperation(CsoRunState& run, uint8_t id)
{
    CsoTarget& target = run.targets[id];
    const bool read = CsoOperationDeal(*run.settings, run.settings->targets[id], target);
    ScsiStatus status;
    const std::span<uint8_t> data(run.buffer);
    const uint16_t answer =
        read ? ScsiRead10(status, run.adapter, id, target.currentLba, target.currentLength, data, target.blockLength)
             : ScsiWrite10(status, run.adapter, id, 0, 0, target.currentLba, target.currentLength, data,
                           target.blockLength);
    const bool counts =
        answer == rcOk || CsoReportAnswer(answer, status, run, id, read ? reportRead : reportWrite) == reportCounts;
    CsoOperationCount(target, read, counts);
}
