#pragma once

// Judging a failed command of the run: the screen counters, the log
// report, and whether the target keeps running, goes down or is removed.

#include <cstdint>

#include "cso/cso_log.h"
#include "cso/cso_target.h"
#include "scsi/scsi_status.h"

enum CsoReportKind : uint8_t {
    reportRead,
    reportWrite,
    reportTestWrite,   // the miscompare test's own write
    reportTestRead,    // and read
    reportMiscompare,
};

// Answers of CsoReportError: zero, the operation still counts as done.
enum CsoReportResult : int {
    reportCounts = 0,
    reportMedium = 1,
    reportDown = 2,
    reportRemoved = 3,
};

// The status record a builder's transport failure leaves nothing sound in:
// reported as a host error of its own.
ScsiStatus CsoTransportFailure();

// CsoReportError for a builder's failed answer (rcCommandError or rcFailed).
int CsoReportAnswer(uint16_t answer, const ScsiStatus& status, CsoRunState& run, uint8_t id, CsoReportKind kind);

// miscompare is needed for kind miscompare only.
int CsoReportError(const ScsiStatus& status, CsoRunState& run, uint8_t id, CsoReportKind kind,
                   const CsoMiscompare* miscompare = nullptr);
