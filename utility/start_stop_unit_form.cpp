#include "forms/display.h"
#include "report/result_report.h"
#include "platform/console.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr uint16_t kStartBoxId = 0;
constexpr uint16_t kImmediateBoxId = 1;
constexpr char kYesNo[][4] = {"YES", "NO"};

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formbox(kStartBoxId, 40, 11, 3, kOneOfTwo, kYesNo, {.key = "StrtStopStart"}),
    formbox(kImmediateBoxId, 40, 13, 3, kOneOfTwo, kYesNo, {.key = "StrtStopImmed", .defaultValue = 1}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 32, 2, "Start/Stop Unit", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "Start", kPlain),
    formtext(5, 30, 13, "Immediate", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}, {.items = kUnitLegend<6>}};
constexpr FormDefinition kForm = {kSections, "StrtStop"};

constexpr int kProgressRow = 19;
constexpr int kProgressColumn = 31;
constexpr int kProgressWidth = 17;

FormAnswer startstop(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int start = UnitBoxValue(screen, kStartBoxId);
    int immediate = UnitBoxValue(screen, kImmediateBoxId);
    if (start < 0 || immediate < 0) {
        return UnitLeave(rcFailed);
    }
    uint8_t starting = static_cast<uint8_t>(1 - start);
    lineclear(kKeyLegendRow);
    UnitRowsBlank({kProgressRow});
    ConsoleMoveTo(kProgressRow, kProgressColumn);
    textwrite(starting ? "Starting unit..." : "Stopping unit...", kProgressWidth);
    ScsiStatus status;
    if (ScsiStartStopUnit(status, adapter, target, static_cast<uint8_t>(1 - immediate), starting) != rcOk) {
        ScsiStatusFirstReport(status, "StartStopUnit");
        return UnitRetry();
    }
    return UnitLeave(rcOk);
}

constexpr UnitForm kUnitForm = {&kForm, kFormLeft, "Error Initializing screen.\n", startstop};

} // namespace

uint16_t StartStopUnitRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
