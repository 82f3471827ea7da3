#include "utility/format_unit.h"

#include <algorithm>
#include <string>

#include "forms/message_box.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr uint8_t kVendorPage = 0x00;
constexpr uint8_t kCurrentValues = 0;
constexpr uint8_t kModeSenseLength = 255;
constexpr uint8_t kRequestSenseLength = 32;
constexpr uint8_t kDescriptorLength = 8;
constexpr size_t kDescriptorLengthByte = 3;
constexpr size_t kBlockCountByte = 4;
constexpr size_t kBlockLengthByte = 9;
constexpr size_t kFirstPageByte = 12;      // after the header and one block descriptor
constexpr size_t kFastFormatByte = 26;
constexpr uint8_t kFastFormatBit = 0x08;
constexpr uint8_t kPageSaveable = 0x80;
constexpr uint8_t kPageCodeMask = 0x3F;

constexpr size_t kUnitErrorByte = 20;
constexpr size_t kSenseKeyByte = 2;
constexpr uint8_t kSenseKeyMask = 0x0F;
constexpr size_t kAscByte = 12;
constexpr size_t kAscqByte = 13;
constexpr size_t kKeySpecificByte = 15;
constexpr uint8_t kKeySpecificValid = 0x80;
constexpr size_t kProgressByte = 16;
constexpr uint8_t kNoSense = 0x00;
constexpr uint8_t kNotReady = 0x02;

// What a check condition of Test Unit Ready asks of the preparation.
enum ReadyAnswer : uint8_t {
    readyGoOn,      // the format mends it (format corrupted)
    readyStart,     // start the unit
    readyWait,      // becoming ready or formatting: ask again in a second
    readyRepeat,    // a unit attention: ask again at once
    readyRefused,
};

// By the unit error code where the drive gives one the program knows,
// otherwise by the standard sense code and qualifier.
ReadyAnswer readyanswer(const ScsiStatus& status)
{
    switch (ReadBe16(&status.sense[kUnitErrorByte])) {
    case 0x0101: return readyStart;
    case 0x0112: return readyGoOn;
    case 0x0102:
    case 0x0103: return readyWait;
    case 0x0141: return readyRepeat;
    default: break;
    }
    uint8_t asc = status.sense[kAscByte];
    uint8_t ascq = status.sense[kAscqByte];
    if (asc == 0x04 && ascq == 0x02) {
        return readyStart;
    }
    if (asc == 0x31 && ascq == 0x00) {
        return readyGoOn;
    }
    if (asc == 0x04 && (ascq == 0x01 || ascq == 0x04)) {
        return readyWait;
    }
    return asc == 0x29 ? readyRepeat : readyRefused;
}

bool checkcondition(const ScsiStatus& status) { return status.targetStatus == targetCheckCondition; }

std::string named(const char* operation, uint8_t target) { return DosFormat("%s - Target %1d", operation, target); }

// A failed start that still lets the format go on: the drive cannot start
// before it is formatted.
bool startrefusalpasses(const ScsiStatus& status)
{
    uint16_t code = ReadBe16(&status.sense[kUnitErrorByte]);
    return code == 0x0147 || code == 0x0148 || code == 0x0112 ||
           (status.sense[kAscByte] == 0x31 && status.sense[kAscqByte] == 0x00);
}

// Test Unit Ready until the drive can take a Mode Select: rcOk, or rcFailed.
uint16_t makeready(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    const int64_t start = ClockMonotonicSeconds();
    int repeats = 0;
    for (;;) {
        if (ScsiTestUnitReady(status, adapter, target) == rcOk) {
            return rcOk;
        }
        if (!checkcondition(status)) {
            return rcFailed;
        }
        switch (readyanswer(status)) {
        case readyGoOn:
            return rcOk;
        case readyStart:
            if (ScsiStartStopUnit(status, adapter, target, 0, 1) != rcOk &&
                (!checkcondition(status) || !startrefusalpasses(status))) {
                ScsiErrorReport(status, named("Start Unit", target));
                return rcFailed;
            }
            return rcOk;
        case readyWait:
            if (ClockMonotonicSeconds() - start < kFormatReadyWaitSeconds) {
                Delay(1);
                continue;
            }
            break;
        case readyRepeat:
            if (++repeats <= kFormatReadyRepeats) {
                continue;
            }
            break;
        case readyRefused:
            break;
        }
        ScsiErrorReport(status, named("Test Unit Ready", target));
        return rcFailed;
    }
}

// What a Mode Sense of page 0 gave: the length to select it back with, and
// whether byte 26 lies in its vendor page.
struct ModeDataShape {
    uint8_t length = 0;
    bool fastByte = false;
};

// Refuses mode data that cannot be selected back as it is patched: data
// longer than the bytes received, or no block descriptor.
std::optional<ModeDataShape> modeshape(std::span<const uint8_t> data, uint32_t received, uint8_t target)
{
    size_t length = size_t{data[0]} + 1;
    if (length > received) {
        failurebox(DosFormat("The mode data of target %1d is longer than the %u bytes it sent.", target,
                             static_cast<unsigned>(received)));
        return std::nullopt;
    }
    if (length < kFirstPageByte || data[kDescriptorLengthByte] != kDescriptorLength) {
        failurebox(DosFormat("Target %1d sent no block descriptor:\nits block length cannot be set.", target));
        return std::nullopt;
    }
    ModeDataShape shape{static_cast<uint8_t>(length)};
    shape.fastByte = length > kFastFormatByte && (data[kFirstPageByte] & kPageCodeMask) == kVendorPage &&
                     kFirstPageByte + 2 + data[kFirstPageByte + 1] > kFastFormatByte;
    return shape;
}

uint16_t sensepage0(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, std::span<uint8_t> buffer)
{
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    return ScsiModeSense6(status, adapter, target, kCurrentValues, kVendorPage, kModeSenseLength, buffer);
}

// Header byte 0 and the first page's PS bit are cleared for Mode Select.
void forselect(std::span<uint8_t> data)
{
    data[0] = 0;
    data[kFirstPageByte] &= static_cast<uint8_t>(~kPageSaveable);
}

// What one Request Sense says of a running format.
enum FormatState : uint8_t { formatEnded, formatRunning, formatFailed };

FormatState formatstate(std::span<const uint8_t> sense)
{
    uint8_t key = sense[kSenseKeyByte] & kSenseKeyMask;
    bool inProgress = sense[kAscByte] == 0x04 && sense[kAscqByte] == 0x04;
    if ((key == kNoSense || key == kNotReady) && inProgress) {
        return formatRunning;
    }
    return key == kNoSense ? formatEnded : formatFailed;
}

} // namespace

uint16_t FormatPrepare(ScsiStatus& status, AdapterHandle* adapter, FormatRow& row,
                       std::span<uint8_t, kFormatModeBuffer> modeBuffer, FormatDisplay& display)
{
    display.busy();
    const uint8_t target = row.target;
    if (makeready(status, adapter, target) != rcOk) {
        return rcFailed;
    }
    if (sensepage0(status, adapter, target, modeBuffer) != rcOk) {
        ScsiErrorReport(status, named("Mode Sense", target));
        return rcFailed;
    }
    std::optional<ModeDataShape> shape = modeshape(modeBuffer, status.transferred, target);
    if (!shape) {
        return rcFailed;
    }
    if (row.fast && !shape->fastByte) {
        display.notice(DosFormat("Target %1d has no fast-format bit in its mode page 0:\n"
                                 "it is formatted without Fast Format.",
                                 target));
    }
    const uint8_t before = modeBuffer[kFastFormatByte];
    WriteBe24(&modeBuffer[kBlockLengthByte], row.blockLength);
    WriteBe32(&modeBuffer[kBlockCountByte], row.totalBlocks);
    forselect(modeBuffer);
    if (shape->fastByte) {
        modeBuffer[kFastFormatByte] = static_cast<uint8_t>(row.fast ? before | kFastFormatBit
                                                                     : before & ~kFastFormatBit);
    }
    if (ScsiModeSelect6(status, adapter, target, 0, shape->length, modeBuffer) != rcOk) {
        ScsiErrorReport(status, named("Mode Select", target));
        return rcFailed;
    }
    if (shape->fastByte) {
        row.savedFastByte = before;
    }
    if (ScsiFormatUnit(status, adapter, target, 1, row.completeList, row.headerOptions) != rcOk) {
        ScsiErrorReport(status, named("Format Unit", target));
        return rcFailed;
    }
    row.pending = true;
    return rcOk;
}

FormatWaitResult FormatWait(ScsiStatus& status, AdapterHandle* adapter, std::span<FormatRow> rows,
                            FormatDisplay& display)
{
    bool failed = false;
    std::array<uint8_t, kRequestSenseLength> sense{};
    for (;;) {
        bool running = false;
        for (FormatRow& row : rows) {
            if (!row.pending) {
                continue;
            }
            sense.fill(0);
            if (ScsiRequestSense(status, adapter, row.target, kRequestSenseLength, sense) != rcOk) {
                ScsiErrorReport(status, named("Format Unit", row.target));
                row.pending = false;
                failed = true;
                display.failed(row.target);
                continue;
            }
            switch (formatstate(sense)) {
            case formatEnded:
                row.pending = false;
                display.percent(row.target, 100);
                break;
            case formatRunning:
                running = true;
                if (sense[kKeySpecificByte] & kKeySpecificValid) {
                    display.percent(row.target, ReadBe16(&sense[kProgressByte]) * 100u / 65536u);
                }
                break;
            case formatFailed: {
                // Reported as the check condition the sense stands for.
                ScsiStatus reported = status;
                reported.completion = srbDoneWithError;
                reported.targetStatus = targetCheckCondition;
                reported.sense = sense;
                ScsiErrorReport(reported, named("Format Unit", row.target));
                ScsiErrorReport(reported, "Format Unit");
                row.pending = false;
                failed = true;
                display.failed(row.target);
                break;
            }
            }
        }
        if (!running) {
            return failed ? formatWaitFailed : formatWaitDone;
        }
        if (display.stopAsked()) {
            return formatWaitStopped;
        }
        Delay(1);
    }
}

uint16_t FormatRestore(ScsiStatus& status, AdapterHandle* adapter, const FormatRow& row,
                       std::span<uint8_t, kFormatModeBuffer> modeBuffer)
{
    if (sensepage0(status, adapter, row.target, modeBuffer) != rcOk) {
        ScsiErrorReport(status, named("(After Format) Mode Sense", row.target));
        return rcFailed;
    }
    std::optional<ModeDataShape> shape = modeshape(modeBuffer, status.transferred, row.target);
    if (!shape || !shape->fastByte || !row.savedFastByte) {
        return shape ? rcOk : rcFailed;
    }
    modeBuffer[kFastFormatByte] = *row.savedFastByte;
    forselect(modeBuffer);
    if (ScsiModeSelect6(status, adapter, row.target, 0, shape->length, modeBuffer) != rcOk) {
        ScsiErrorReport(status, named("(After Format) Mode Select", row.target));
        return rcFailed;
    }
    return rcOk;
}
