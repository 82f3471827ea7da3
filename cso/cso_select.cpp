#include "cso/cso_random.h"
#include "cso/cso_run.h"

namespace {

constexpr int16_t kRandomSwitchSeconds = 300;

bool takespart(const CsoSettings& settings, const CsoTargets& targets, int id)
{
    return settings.targets[id].selected != 0 && targets[id].active != 0;
}

} // namespace

uint8_t CsoSelectTarget(const CsoSettings& settings, const CsoTargets& targets, uint8_t current, int64_t elapsed,
                        uint32_t& operationsSinceSwitch, int64_t& switchLimit)
{
    if (current < kTargetCount && targets[current].active != 0) {
        const bool due = settings.switchUnit == unitOps ? operationsSinceSwitch >= switchLimit
                                                        : elapsed >= switchLimit;
        if (!due) {
            return current;
        }
    }
    switch (settings.switchUnit) {
    case unitOps:
        switchLimit = settings.switchPeriod;
        operationsSinceSwitch = 0;
        break;
    case unitSecs:
        switchLimit = elapsed + settings.switchPeriod;
        break;
    case unitMins:
        switchLimit = elapsed + 60 * static_cast<int64_t>(settings.switchPeriod);
        break;
    default:
        switchLimit = elapsed + CsoRandom(0, kRandomSwitchSeconds);
        break;
    }
    int taking = 0;
    for (int id = 0; id < kTargetCount; ++id) {
        taking += takespart(settings, targets, id) ? 1 : 0;
    }
    if (taking == 0) {
        return kCsoNoTarget;
    }
    if (settings.switchPattern == csoRandom) {
        for (;;) {
            const int id = CsoRandom(0, kTargetCount - 1);
            if (takespart(settings, targets, id)) {
                return static_cast<uint8_t>(id);
            }
        }
    }
    const int from = current < kTargetCount ? current + 1 : 0;
    for (int step = 0; step < kTargetCount; ++step) {
        const int id = (from + step) % kTargetCount;
        if (takespart(settings, targets, id)) {
            return static_cast<uint8_t>(id);
        }
    }
    return kCsoNoTarget;
}
