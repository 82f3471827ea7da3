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

bool CsoMiscompareDue(const CsoSettings& settings, CsoTarget& target, int64_t elapsed)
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

uint16_t CsoMiscompareFill(const CsoSettings& settings, const CsoTarget& target, std::span<uint8_t> buffer)
{
    uint16_t blocks = target.currentLength;
    if (static_cast<size_t>(blocks) * target.blockLength > kCsoHalfBuffer) {
        blocks = static_cast<uint16_t>(kCsoHalfBuffer / target.blockLength);
    }
    patternfill(settings.miscomparePattern, buffer.first(static_cast<size_t>(blocks) * target.blockLength));
    return blocks;
}

std::span<uint8_t> CsoMiscompareReadHalf(std::span<uint8_t> buffer, size_t bytes)
{
    const std::span<uint8_t> read = buffer.subspan(bytes, bytes);
    std::transform(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(bytes), read.begin(),
                   [](uint8_t byte) { return static_cast<uint8_t>(~byte); });
    return read;
}

int CsoMiscompareJudge(CsoRunState& run, uint8_t id, std::span<const uint8_t> buffer, uint16_t blocks,
                       const ScsiStatus& status)
{
    CsoTarget& target = run.targets[id];
    const size_t bytes = static_cast<size_t>(blocks) * target.blockLength;
    const std::span<const uint8_t> written = buffer.first(bytes);
    const std::span<const uint8_t> read = buffer.subspan(bytes, bytes);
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

int CsoMiscompareTest(CsoRunState& run, uint8_t id, int64_t elapsed)
{
    const CsoSettings& settings = *run.settings;
    CsoTarget& target = run.targets[id];
    if (!CsoMiscompareDue(settings, target, elapsed)) {
        return reportCounts;
    }
    CsoStatusShow(run, DosFormat("Performing Miscompare Test on Target %1d.", id));
    const std::span<uint8_t> buffer(run.buffer);
    const uint16_t blocks = CsoMiscompareFill(settings, target, buffer);
    const size_t bytes = static_cast<size_t>(blocks) * target.blockLength;

    // A test whose own write or read failed has nothing sound to compare.
    ScsiStatus status;
    uint16_t answer = ScsiWrite10(status, run.adapter, id, 0, 0, target.currentLba, blocks, buffer.first(bytes),
                                  target.blockLength);
    if (answer != rcOk) {
        return CsoReportAnswer(answer, status, run, id, reportTestWrite);
    }
    answer = ScsiRead10(status, run.adapter, id, target.currentLba, blocks, CsoMiscompareReadHalf(buffer, bytes),
                        target.blockLength);
    if (answer != rcOk) {
        return CsoReportAnswer(answer, status, run, id, reportTestRead);
    }
    return CsoMiscompareJudge(run, id, buffer, blocks, status);
}
