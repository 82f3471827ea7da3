#include "copy/error_recovery.h"

#include <optional>
#include <string>

#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr uint8_t kRecoveryPage = 0x01;
constexpr uint8_t kCurrentValues = 0;
constexpr uint8_t kChangeableValues = 1;
constexpr size_t kHeaderLength = 4;
constexpr size_t kDescriptorLengthByte = 3;
constexpr size_t kPageHeaderLength = 2;
constexpr size_t kFlagsOffset = 2;           // the first flags byte of the page
constexpr uint8_t kPageCodeMask = 0x3F;
constexpr uint8_t kPageSaveable = 0x80;
constexpr uint8_t kIllegalRequest = 0x05;
constexpr uint8_t kSenseKeyMask = 0x0F;

bool illegalrequest(const ScsiStatus& status)
{
    return status.targetStatus == targetCheckCondition && (status.sense[2] & kSenseKeyMask) == kIllegalRequest;
}

// The first length bytes of page 01h's values into data; nullopt after a
// failed command, with the step it ends on.
std::optional<RecoveryStep> sense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t control,
                                  size_t length, std::array<uint8_t, kRecoveryData>& data)
{
    data.fill(0);
    if (ScsiModeSense6(status, adapter, target, control, kRecoveryPage, static_cast<uint8_t>(length), data) != rcOk) {
        return illegalrequest(status) ? recoveryRefused : recoveryFailed;
    }
    return status.transferred < length ? std::optional(recoveryUnusable) : std::nullopt;
}

} // namespace

RecoveryStep ErrorRecoveryClear(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, const char* name,
                                ErrorRecoveryHold& hold)
{
    hold = ErrorRecoveryHold{};
    std::array<uint8_t, kRecoveryData>& data = hold.data;
    std::optional<RecoveryStep> step = sense(status, adapter, target, kCurrentValues, kHeaderLength, data);
    const size_t page = kHeaderLength + data[kDescriptorLengthByte];
    if (!step && page + kPageHeaderLength > kRecoveryData) {
        step = recoveryUnusable;
    }
    if (!step) {
        step = sense(status, adapter, target, kCurrentValues, page + kPageHeaderLength, data);
    }
    const size_t length = step ? 0 : page + kPageHeaderLength + data[page + 1];
    if (!step && ((data[page] & kPageCodeMask) != kRecoveryPage || length > kRecoveryData ||
                  length <= page + kFlagsOffset)) {
        step = recoveryUnusable;
    }
    if (!step) {
        step = sense(status, adapter, target, kCurrentValues, length, data);
    }
    std::array<uint8_t, kRecoveryData> mask{};
    if (!step) {
        step = sense(status, adapter, target, kChangeableValues, length, mask);
    }
    if (step) {
        if (*step == recoveryFailed) {
            ScsiErrorReport(status, std::string("Mode Sense - ") + name);
        }
        return *step;
    }
    hold.length = static_cast<uint8_t>(length);
    hold.flagsByte = page + kFlagsOffset;
    hold.flags = data[hold.flagsByte];
    data[0] = 0;
    data[page] &= static_cast<uint8_t>(~kPageSaveable);
    data[hold.flagsByte] &= static_cast<uint8_t>(~mask[hold.flagsByte]);
    if (ScsiModeSelect6(status, adapter, target, 0, hold.length, data) != rcOk) {
        ScsiErrorReport(status, std::string("Mode Select - ") + name);
        return recoveryFailed;
    }
    hold.held = true;
    return recoveryCleared;
}

uint16_t ErrorRecoveryRestore(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, const char* name,
                              ErrorRecoveryHold& hold)
{
    if (!hold.held) {
        return rcOk;
    }
    hold.held = false;
    hold.data[hold.flagsByte] = hold.flags;
    if (ScsiModeSelect6(status, adapter, target, 0, hold.length, hold.data) != rcOk) {
        ScsiErrorReport(status, std::string("Mode Select (restore) - ") + name);
        return rcFailed;
    }
    return rcOk;
}
