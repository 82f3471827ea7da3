#pragma once

// Formatting several drives at once. Each chosen drive is prepared in turn
// (made ready, its block descriptor set to the new block length and count
// and its fast-format bit chosen by Mode Select) and started on a Format
// Unit with the immediate bit, so that the formats run side by side; then
// every pending drive is polled with Request Sense once a round until all
// have finished; then the byte that holds the fast-format bit is put back.
// Failures are reported in message boxes; the rows' progress is drawn by
// the caller's FormatDisplay.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

constexpr size_t kFormatModeBuffer = 256;
// A block length must fit the 24 bits of the block descriptor.
constexpr uint32_t kFormatBlockLengthLimit = 0x1000000;

// One drive of a run: what the operator chose, and what the run did to it.
struct FormatRow {
    uint8_t target = 0;
    uint32_t blockLength = 512;
    uint32_t totalBlocks = 0;
    uint16_t completeList = 0;    // 1: an empty list replaces the grown defect list
    uint8_t headerOptions = 0;
    bool fast = false;
    // Byte 26 of the mode data as it was, once Mode Select has changed it.
    std::optional<uint8_t> savedFastByte;
    bool pending = false;         // Format Unit started, not yet seen to end
};

// How the rows look while the drives format.
class FormatDisplay {
public:
    virtual ~FormatDisplay() = default;
    // "Format In Progress" over the key legend.
    virtual void busy() = 0;
    // The format of the target is this many percent done.
    virtual void percent(uint8_t target, unsigned percent) = 0;
    // The target failed (after its report, whose box may still cover the form).
    virtual void failed(uint8_t target) = 0;
    // A note in a box, the rows drawn again after it.
    virtual void notice(std::string_view text) = 0;
    // Asked once a round while formats run: true when the operator stops watching them.
    virtual bool stopAsked() = 0;
};

enum FormatWaitResult : uint8_t {
    formatWaitDone,      // every drive finished
    formatWaitFailed,    // every drive ended, one or more with a failure (reported)
    formatWaitStopped,   // the operator stopped watching; the drives go on formatting
};

// Test Unit Ready repeats: once a second for at most this long, at once at most this often.
constexpr int kFormatReadyWaitSeconds = 120;
constexpr int kFormatReadyRepeats = 10;

// Brings the row's drive to an immediate Format Unit. rcOk with the row
// pending, rcFailed after a failure (reported, except a Test Unit Ready
// that failed without a check condition).
uint16_t FormatPrepare(ScsiStatus& status, AdapterHandle* adapter, FormatRow& row,
                       std::span<uint8_t, kFormatModeBuffer> modeBuffer, FormatDisplay& display);

// Polls the pending rows until none is left or the operator stops.
FormatWaitResult FormatWait(ScsiStatus& status, AdapterHandle* adapter, std::span<FormatRow> rows,
                            FormatDisplay& display);

// Puts byte 26 of the row's drive back to savedFastByte. rcOk or rcFailed (reported).
uint16_t FormatRestore(ScsiStatus& status, AdapterHandle* adapter, const FormatRow& row,
                       std::span<uint8_t, kFormatModeBuffer> modeBuffer);
