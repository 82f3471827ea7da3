#pragma once

// What the transports of the directly driven boards (Vesko, Quillet)
// share: every wait on a board bit is bounded by the clock, and some
// requests are answered without the board.

#include <cstdint>

#include "platform/clock.h"
#include "scsi/scsi_status.h"

// A wait at open gives up after this long.
constexpr int64_t kBoardOpenWaitMilliseconds = 5000;

// How long a wait of a request may take: the time-out the SCSI manager
// gives a request of its operation code.
int64_t BoardWaitMilliseconds(uint8_t operationCode);

// The moment a wait gives up.
class BoardDeadline {
public:
    static BoardDeadline After(int64_t milliseconds);
    bool passed() const { return ClockMonotonicMilliseconds() >= at_; }

private:
    explicit BoardDeadline(int64_t at) : at_(at) {}
    int64_t at_;
};

// Calls ready() until it answers true (then true) or the deadline passes (false).
template <class Ready>
bool BoardWait(const BoardDeadline& deadline, Ready ready)
{
    while (!ready()) {
        if (deadline.passed()) {
            return false;
        }
    }
    return true;
}

// The record for an answer the board did not give: completion, host and
// target status as given, sense zeroed.
void BoardStatusSet(ScsiStatus& status, uint16_t completion, uint16_t hostStatus, uint16_t targetStatus);

bool BoardCdbLengthKnown(uint8_t cdbLength);
