#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cso/cso_parameter_form.h"
#include "forms/message_box.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "scsi/scsi_status.h"

namespace {

constexpr size_t kCapacityBytes = 8;

uint16_t low16(Screen& screen, uint16_t id) { return static_cast<uint16_t>(entryfieldnumber(screen, id)); }
int16_t yes(Screen& screen, uint16_t id) { return selectionboxvalue(screen, id) == 1 ? 1 : 0; }
int16_t choice(Screen& screen, uint16_t id) { return static_cast<int16_t>(selectionboxvalue(screen, id)); }

// Two names for one file, as the run would open them.
std::string samefile(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    return error ? name : absolute.lexically_normal().string();
}

uint16_t refuse(Screen& screen, const std::string& message, uint16_t focus)
{
    failurebox(message);
    focusset(screen, focus, itemEntryField);
    return rcFailed;
}

} // namespace

uint16_t CsoValidateForm(Screen& screen, CsoSettings& settings)
{
    settings = CsoSettings{};
    settings.readRatio = static_cast<int16_t>(low16(screen, fieldReadRatio));
    settings.lbaPattern = choice(screen, boxLbaPattern);
    settings.minimumTransfer = low16(screen, fieldMinimumTransfer);
    settings.maximumTransfer = low16(screen, fieldMaximumTransfer);
    settings.lengthMode = choice(screen, boxLengthMode);
    settings.miscomparePerform = yes(screen, boxMiscomparePerform);
    settings.miscomparePattern = choice(screen, boxMiscomparePattern);
    settings.miscompareUnit = choice(screen, boxMiscompareUnit);
    settings.miscomparePeriod = low16(screen, fieldMiscomparePeriod);
    settings.switchPattern = choice(screen, boxSwitchPattern);
    settings.switchUnit = choice(screen, boxSwitchUnit);
    settings.switchPeriod = low16(screen, fieldSwitchPeriod);
    settings.stopOnError = yes(screen, boxStopOnError);
    settings.restartDrives = yes(screen, boxRestartDrives);
    settings.restartTimeout = static_cast<int16_t>(low16(screen, fieldRestartTimeout));
    settings.overlapTargets = yes(screen, boxOverlap);

    for (int n = 0; n < kTargetCount; ++n) {
        const uint16_t base = CsoRowBase(n);
        CsoTargetSettings& target = settings.targets[n];
        if (yes(screen, base) == 0) {
            continue;
        }
        target.selected = 1;
        target.writeProtect = yes(screen, base + 1);
        target.minLba = static_cast<uint32_t>(entryfieldnumber(screen, base));
        target.maxLba = static_cast<uint32_t>(entryfieldnumber(screen, base + 1));
        if (target.minLba > target.maxLba) {
            settings = CsoSettings{};
            return refuse(screen, "Min. LBA cannot be greater than Max. LBA", base);
        }
        if (target.maxLba - target.minLba < settings.minimumTransfer) {
            settings = CsoSettings{};
            return refuse(screen, "LBA range less than the minimun transfer length.", base);
        }
        if (yes(screen, base + 2) == 0) {
            continue;
        }
        const char* name = entryfieldtext(screen, base + 2);
        target.log = 1;
        target.logFileName = name != nullptr ? name : "";
        // Two targets writing one log would destroy each other's lines.
        for (int earlier = 0; earlier < n; ++earlier) {
            const CsoTargetSettings& other = settings.targets[earlier];
            if (other.log != 0 && samefile(other.logFileName) == samefile(target.logFileName)) {
                settings = CsoSettings{};
                return refuse(screen, DosFormat("Targets %d and %d have the same Log Filename.", earlier, n),
                              static_cast<uint16_t>(base + 2));
            }
        }
    }
    return rcOk;
}

// A check condition through its sense report, anything else as a bus error.
static uint16_t commandreport(uint16_t answer, const ScsiStatus& status, const char* operation)
{
    if (answer == rcCommandError && status.targetStatus == targetCheckCondition) {
        ScsiErrorReport(status, operation);
    } else {
        failurebox("SCSI Bus or Controller Error");
    }
    return rcCommandError;
}

uint16_t CsoReadCapacity(AdapterHandle* adapter, Screen& screen, uint8_t id)
{
    ScsiStatus ready;
    if (const uint16_t answer = ScsiTestUnitReady(ready, adapter, id); answer != rcOk) {
        if (answer != rcCommandError || ready.targetStatus != targetCheckCondition) {
            failurebox("SCSI Bus or Controller Error.");
            return rcCommandError;
        }
        ScsiStatus start;
        if (const uint16_t started = ScsiStartStopUnit(start, adapter, id, 0, 1); started != rcOk) {
            return commandreport(started, start, "StartStopUnit");
        }
    }
    ScsiStatus status;
    std::array<uint8_t, kCapacityBytes> capacity{};
    if (const uint16_t answer = ScsiReadCapacity(status, adapter, id, 0, 0, capacity); answer != rcOk) {
        return commandreport(answer, status, "ReadCapacity");
    }
    const std::string last = DosFormat("%lu", static_cast<unsigned long>(ReadBe32(&capacity[0])));
    if (entryfieldsettext(screen, last, static_cast<uint16_t>(CsoRowBase(id) + 1)) != rcOk) {
        return InternalErrorReport();
    }
    return rcOk;
}
