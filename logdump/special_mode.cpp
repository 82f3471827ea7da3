#include "logdump/special_mode.h"

#include <algorithm>
#include <array>
#include <vector>

#include "forms/message_box.h"
#include "logdump/mode_data.h"
#include "platform/byte_order.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "scsi/sense_names.h"

namespace {

constexpr uint8_t kModeSenseLength = 255;
constexpr uint8_t kSavedValues = 3;
constexpr uint8_t kVendorPage = 0x00;
constexpr uint8_t kPageCodeMask = 0x3F;
constexpr uint8_t kSpecialBits = 0x1F;
constexpr size_t kHeaderLength = 4;
constexpr size_t kClearedDescriptorBytes = 4;   // density code and the upper block-count bytes
constexpr size_t kPageParameter = 2;
constexpr uint16_t kCheckCondition = 0x02;
constexpr uint16_t kDriveBusyError = 0x0122;
constexpr uint16_t kSpecialModeRefusedError = 0x0130;
constexpr uint16_t kDefinitionSpecial = 3;
constexpr uint16_t kDefinitionNormal = 1;

uint16_t UnitError(const ScsiStatus& status)
{
    return ReadBe16(&status.sense[20]);
}

bool CheckCondition(const ScsiStatus& status)
{
    return status.targetStatus == kCheckCondition;
}

uint16_t ReadFirstBlock(DumpDrive& drive, std::span<uint8_t> buffer)
{
    auto block = buffer.first(std::min<size_t>(buffer.size(), drive.entry.layout.blockSize));
    std::fill(block.begin(), block.end(), uint8_t{0});
    return ScsiReadDriveLog(drive.status, drive.adapter, drive.entry, drive.entry.layout.baseAddress, 1, block);
}

// Mode Sense of the saved page 0, made into the Mode Select list: header,
// block descriptor and page 0 with its bits set or cleared. Answers the
// list's length, or 0 with result set.
size_t SelectList(DumpDrive& drive, std::span<uint8_t> data, bool on, uint16_t& result)
{
    std::fill(data.begin(), data.end(), uint8_t{0});
    result = ScsiModeSense6(drive.status, drive.adapter, drive.entry.targetId, kSavedValues, kVendorPage,
                            kModeSenseLength, data);
    if (result != rcOk) {
        bool quiet = CheckCondition(drive.status) && UnitError(drive.status) != kDriveBusyError;
        if (!quiet)
            ScsiErrorReport(drive.status, "Mode Sense.");
        result = quiet ? rcFailed : rcCommandError;
        return 0;
    }
    std::vector<ModePageSpan> pages = ModePages(data);
    auto page = std::find_if(pages.begin(), pages.end(),
                             [&](const ModePageSpan& p) { return (data[p.offset] & kPageCodeMask) == kVendorPage; });
    if (page == pages.end() || page->length <= kPageParameter) {
        result = rcFailed;
        return 0;
    }
    size_t at = ModeFirstPage(data);
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(page->offset), page->length,
                data.begin() + static_cast<std::ptrdiff_t>(at));
    data[0] = 0;
    if (at >= kHeaderLength + kClearedDescriptorBytes)
        std::fill_n(data.begin() + kHeaderLength, kClearedDescriptorBytes, uint8_t{0});
    data[at] = 0;
    uint8_t& parameter = data[at + kPageParameter];
    parameter = static_cast<uint8_t>((parameter & ~kSpecialBits) | (on ? kSpecialBits : 0));
    result = rcOk;
    return at + page->length;
}

} // namespace

uint16_t SpecialModeSwitch(DumpDrive& drive, std::span<uint8_t> buffer, bool on)
{
    if (on) {
        if (ReadFirstBlock(drive, buffer) == rcOk)
            return rcOk;
        if (CheckCondition(drive.status))
            ScsiErrorReport(drive.status, "Read Diag (special mode check)");
    }
    uint16_t result = rcOk;
    size_t length = SelectList(drive, buffer.first(kModeSenseLength), on, result);
    if (result != rcOk)
        return result;
    if (ScsiModeSelect6(drive.status, drive.adapter, drive.entry.targetId, 0, static_cast<uint8_t>(length), buffer) !=
        rcOk) {
        if (!CheckCondition(drive.status)) {
            ScsiErrorReport(drive.status, "Loading I-Special Code.");
            return rcCommandError;
        }
        if (UnitError(drive.status) == kDriveBusyError) {
            failurebox("Error On Mode Select", &drive.status.sense, SenseDescription(drive.status.sense));
            return rcCommandError;
        }
        ScsiErrorReport(drive.status, "mdsl");
        return rcFailed;
    }
    if (!on || ReadFirstBlock(drive, buffer) == rcOk)
        return rcOk;
    return CheckCondition(drive.status) && UnitError(drive.status) == kSpecialModeRefusedError ? rcFailed : rcOk;
}

uint16_t SpecialModeEnter(DumpDrive& drive, std::span<uint8_t> buffer, DumpDriveChanges& changes)
{
    if (drive.entry.layout.specialCodeFlag == 0)
        return rcOk;
    uint16_t result = SpecialModeSwitch(drive, buffer, true);
    if (result == rcOk) {
        changes.modeSet = true;
        return rcOk;
    }
    if (result != rcFailed)
        return rcFailed;
    if (ScsiChangeDefinition(drive.status, drive.adapter, drive.entry.targetId, kDefinitionSpecial) != rcOk)
        return specialCodeNeeded;
    changes.definitionChanged = true;
    if (SpecialModeSwitch(drive, buffer, true) != rcOk)
        return rcFailed;
    changes.modeSet = true;
    return rcOk;
}

uint16_t SpecialModeLeave(DumpDrive& drive, std::span<uint8_t> buffer, DumpDriveChanges& changes)
{
    uint16_t result = rcOk;
    if (changes.modeSet) {
        result = SpecialModeSwitch(drive, buffer, false);
        changes.modeSet = result != rcOk;
    }
    if (changes.definitionChanged) {
        uint16_t changed = ScsiChangeDefinition(drive.status, drive.adapter, drive.entry.targetId, kDefinitionNormal);
        changes.definitionChanged = changed != rcOk;
        if (changed != rcOk) {
            ScsiErrorReport(drive.status, "Change Definition");
            if (result == rcOk)
                result = changed;
        }
    }
    return result;
}
