#pragma once

// The run engine: targets brought up, then one loop that picks a target,
// performs one read or write on it and, when due, a miscompare test.

#include <cstdint>

#include "cso/cso_settings.h"
#include "cso/cso_target.h"
#include "scsi/adapter.h"

// Answers of CsoStartTarget.
enum CsoStartResult : uint16_t {
    startReady = 0,
    startCheckCondition = 1,
    startFailed = 4,
};

// rcOk after a run that started, rcFailed when it could not start.
uint16_t CsoRun(AdapterHandle* adapter, const CsoSettings& settings, bool extended);

uint16_t CsoStartTarget(CsoRunState& run, uint8_t id);
// The next target, or kCsoNoTarget when none is left; re-arms the switch.
uint8_t CsoSelectTarget(const CsoSettings& settings, const CsoTargets& targets, uint8_t current, int64_t elapsed,
                        uint32_t& operationsSinceSwitch, int64_t& switchLimit);
void CsoOperation(CsoRunState& run, uint8_t id);
// 0, or the positive answer of CsoReportError.
int CsoMiscompareTest(CsoRunState& run, uint8_t id, int64_t elapsed);
void CsoRestartTarget(CsoRunState& run, uint8_t id);
