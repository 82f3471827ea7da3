#include <algorithm>
#include <span>

#include "cso/cso_random.h"
#include "cso/cso_report.h"
#include "cso/cso_run.h"
#include "cso/cso_run_screen.h"
#include "platform/dos_format.h"
#include "scsi/builders.h"

namespace {

constexpr int16_t kRandomTestSeconds = 3600;

bool testdue(const CsoSettings& settings, CsoTarget& target, int64_t elapsed)
{
    const int64_t now = settings.miscompareUnit == unitOps ? target.operations : elapsed;
    if (static_cast<int64_t>(target.nextMiscompare) > now) {
        return false;
    }
    switch (settings.miscompareUnit) {
    case unitOps:
    case unitSecs:
        target.nextMiscompare = static_cast<uint32_t>(now + settings.miscomparePeriod);
        break;
    case unitMins:
        target.nextMiscompare = static_cast<uint32_t>(now + 60 * static_cast<int64_t>(settings.miscomparePeriod));
        break;
    default:
        target.nextMiscompare = static_cast<uint32_t>(now + CsoRandom(0, kRandomTestSeconds));
        break;
    }
    return true;
}

void patternfill(int16_t pattern, std::span<uint8_t> bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        switch (pattern) {
        case dataRandom:
            bytes[i] = static_cast<uint8_t>(CsoRandomDraw());
            break;
        case dataSequential:
            bytes[i] = static_cast<uint8_t>(i);
            break;
        case dataZeros:
            bytes[i] = 0x00;
            break;
        default:
            bytes[i] = 0x01;
            break;
        }
    }
}

} // namespace

int CsoMiscompareTest(CsoRunState& run, uint8_t id, int64_t elapsed)
{
    const CsoSettings& settings = *run.settings;
    CsoTarget& target = run.targets[id];
    if (!testdue(settings, target, elapsed)) {
        return reportCounts;
    }
    CsoStatusShow(run, DosFormat("Performing Miscompare Test on Target %1d.", id));
    uint16_t blocks = target.currentLength;
    size_t bytes = static_cast<size_t>(blocks) * target.blockLength;
    if (bytes > kCsoHalfBuffer) {
        blocks = static_cast<uint16_t>(kCsoHalfBuffer / target.blockLength);
        bytes = static_cast<size_t>(blocks) * target.blockLength;
    }
    const std::span<uint8_t> written = std::span<uint8_t>(run.buffer).first(bytes);
    const std::span<uint8_t> read = std::span<uint8_t>(run.buffer).subspan(bytes, bytes);
    patternfill(settings.miscomparePattern, written);

    // A test whose own write or read failed has nothing sound to compare.
    ScsiStatus status;
    uint16_t answer = ScsiWrite10(status, run.adapter, id, 0, 0, target.currentLba, blocks, written,
                                  target.blockLength);
    if (answer != rcOk) {
        return CsoReportError(answer == rcCommandError ? status : CsoTransportFailure(), run, id, reportTestWrite);
    }
    // The read lands on the pattern's complement: a byte the drive does not send cannot compare equal.
    std::transform(written.begin(), written.end(), read.begin(),
                   [](uint8_t byte) { return static_cast<uint8_t>(~byte); });
    answer = ScsiRead10(status, run.adapter, id, target.currentLba, blocks, read, target.blockLength);
    if (answer != rcOk) {
        return CsoReportError(answer == rcCommandError ? status : CsoTransportFailure(), run, id, reportTestRead);
    }
    const auto difference = std::mismatch(written.begin(), written.end(), read.begin());
    ++target.miscompareTests;
    const uint16_t item = CsoTargetItem(id, columnMiscompares);
    if (difference.first == written.end()) {
        textset(*run.screen, item, DosFormat("%-lu", static_cast<unsigned long>(target.miscompareTests)), true);
        return reportCounts;
    }
    target.miscompareFlag = 1;
    textset(*run.screen, item, "Miscompare.", true);
    const CsoMiscompare found{static_cast<size_t>(difference.first - written.begin()), written, read};
    return CsoReportError(status, run, id, reportMiscompare, &found);
}
