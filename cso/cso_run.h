#pragma once

// The run engine: targets brought up, then one loop that picks a target,
// performs one read or write on it and, when due, a miscompare test.

#include <cstdint>
#include <span>

#include "cso/cso_settings.h"
#include "cso/cso_target.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

// Answers of CsoStartTarget.
enum CsoStartResult : uint16_t {
    startReady = 0,
    startCheckCondition = 1,
    startFailed = 4,
};

constexpr size_t kCsoCapacityBytes = 8;              // a Read Capacity answer
constexpr int64_t kCsoRestartPauseMilliseconds = 250;  // between two attempts of a restart

// rcOk after a run that started, rcFailed when it could not start.
uint16_t CsoRun(AdapterHandle* adapter, const CsoSettings& settings, bool extended);
// The loop of an overlapped run (cso_overlap_run.cpp): every target at
// once, one command in flight on each, each dealing from a generator of
// its own seeded from the program's at the start, in target order.
void CsoOverlapLoop(CsoRunState& run);
// Once a second the elapsed time and the byte counters; every hour a pause.
void CsoElapsedShow(CsoRunState& run, int64_t elapsed);
// A waiting key: true for F3; F10 opens the command shell.
bool CsoKeysRead(CsoRunState& run);

uint16_t CsoStartTarget(CsoRunState& run, uint8_t id);
// What a failed start command makes of the start: startCheckCondition or startFailed.
uint16_t CsoStartAnswer(uint16_t answer, const ScsiStatus& status);
// The last step of a start: the ranges from the Read Capacity answer and
// the log header. startFailed for a block length CSO cannot use (shown,
// and written to the log).
uint16_t CsoTargetCapacity(CsoRunState& run, uint8_t id, std::span<const uint8_t, kCsoCapacityBytes> capacity);
// The next target, or kCsoNoTarget when none is left; re-arms the switch.
uint8_t CsoSelectTarget(const CsoSettings& settings, const CsoTargets& targets, uint8_t current, int64_t elapsed,
                        uint32_t& operationsSinceSwitch, int64_t& switchLimit);
void CsoOperation(CsoRunState& run, uint8_t id);
// 0, or the positive answer of CsoReportError.
int CsoMiscompareTest(CsoRunState& run, uint8_t id, int64_t elapsed);
void CsoRestartTarget(CsoRunState& run, uint8_t id);

// The steps of an operation and of a miscompare test, in the order of
// their draws from the generator.
// The length, the LBA and read or write of the next operation: true for a read.
bool CsoOperationDeal(const CsoSettings& settings, const CsoTargetSettings& form, CsoTarget& target);
// Counts an operation done; counts: it succeeded, or its error still counts it.
void CsoOperationCount(CsoTarget& target, bool read, bool counts);
// Whether a test is due after the operation just done; re-arms the cadence then.
bool CsoMiscompareDue(const CsoSettings& settings, CsoTarget& target, int64_t elapsed);
// The pattern of a test in the buffer's first half; answers its blocks.
uint16_t CsoMiscompareFill(const CsoSettings& settings, const CsoTarget& target, std::span<uint8_t> buffer);
// The half the test reads back into, filled with the complement of the
// pattern: a byte the drive does not send cannot compare equal.
std::span<uint8_t> CsoMiscompareReadHalf(std::span<uint8_t> buffer, size_t bytes);
// Compares the halves of a test read back into the buffer: counts it, shows
// it and reports a difference. 0, or the positive answer of CsoReportError.
int CsoMiscompareJudge(CsoRunState& run, uint8_t id, std::span<const uint8_t> buffer, uint16_t blocks,
                       const ScsiStatus& status);
