#pragma once

// The drives behind a simulated host adapter board and the one request it
// runs at a time. Data moves straight between the drive and the program's
// buffer, found by its physical address. A check condition's sense is held
// per target for its next Request Sense, as on a SCSI bus. Answers a test
// queues take the place of the drive's, one request each.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/aspi/device.h"

enum BoardAnswerKind : uint8_t {
    answerGood,
    answerNotAnswering,   // selection time-out
    answerUnderrun,       // fewer bytes than asked for
    answerOverrun,        // more bytes than asked for
    answerBusFault,       // unexpected bus free, phase sequence failure
    answerStatus,         // a target status other than good: check condition (with sense), busy, conflict
    answerCode,           // a code of the board's own (an interrupt ID, a result code)
};

struct BoardAnswer {
    BoardAnswerKind kind = answerGood;
    uint8_t value = 0;                 // answerStatus: the status byte; answerCode: the code
    std::array<uint8_t, 32> sense{};   // answerStatus 02h
};

BoardAnswer CheckConditionAnswer(const std::array<uint8_t, 32>& sense);
BoardAnswer StatusAnswer(uint8_t status);
BoardAnswer KindAnswer(BoardAnswerKind kind);
BoardAnswer CodeAnswer(uint8_t code);

class BoardDrives {
public:
    explicit BoardDrives(int targets) : devices_(static_cast<size_t>(targets)), held_(static_cast<size_t>(targets)) {}

    int targets() const { return static_cast<int>(devices_.size()); }
    void attach(int target, std::unique_ptr<ScsiDevice> device);
    ScsiDevice* device(int target) const;
    // The next request's answer, in place of the drive's (queued in order).
    void queueAnswer(const BoardAnswer& answer) { queued_.push_back(answer); }

    // Begins a request at a target. Its data are the request's bytes of the
    // program's buffer at dataAddress (resolved again before every poll of the
    // drive: a buffer the program has let go ends the drive's part).
    void start(int target, const DeviceRequest& request, uint32_t dataAddress);
    bool running() const { return running_; }
    int target() const { return target_; }
    // One step; true once the request is done, with its answer.
    bool step(BoardAnswer& answer);
    void abandon();
    // The sense held for a target after its check condition, taken away.
    std::optional<std::array<uint8_t, 32>> takeSense(int target);

private:
    BoardAnswer answerOf(const DeviceOutcome& outcome) const;
    BoardAnswer heldSenseAnswer(const DeviceRequest& request, const std::array<uint8_t, 32>& sense);

    std::vector<std::unique_ptr<ScsiDevice>> devices_;
    std::vector<std::optional<std::array<uint8_t, 32>>> held_;
    std::deque<BoardAnswer> queued_;
    bool running_ = false;
    bool driveRunning_ = false;     // false: the answer is known already
    bool lost_ = false;             // the program let the buffer go: the request never ends
    int target_ = 0;
    DirectionCode direction_ = directionNone;
    uint32_t dataAddress_ = 0;
    std::span<uint8_t> data_;
    BoardAnswer answer_;
};
