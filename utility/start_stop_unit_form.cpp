#include "forms/display.h"
#include "forms/result_report.h"
#include "platform/console.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr char kLabels[][32] = {"Orvane Storage Systems Division", "Start/Stop Unit", "", "Target ID", "Start",
                                "Immediate", "F2", " Execute", "F3", " Exit"};
constexpr LabelPosition kPositions[] = {{26, 1},  {32, 2}, {33, 3}, {30, 8},  {30, 11},
                                        {30, 13}, {12, 24}, {14, 24}, {24, 24}, {26, 24}};
constexpr LabelColours kColours[] = {{7, 1}, {7, 1}, {7, 0}, {7, 0}, {7, 0}, {7, 0}, {7, 1}, {7, 0}, {7, 1}, {7, 0}};
constexpr LabelTable kLabelTables[] = {labeltable(kLabels, kPositions, kColours)};

constexpr uint16_t kStartBoxId = 0;
constexpr uint16_t kImmediateBoxId = 1;
constexpr EntryFieldDefinition kFields[] = {{kUnitTargetFieldId, 40, 8, 3, 2, fieldNumeric}};
constexpr char kYesNo[][4] = {"YES", "NO"};
constexpr BoxTable kBoxes[] = {boxtable({kStartBoxId, 40, 11, 1, 1, 3, 1, 2}, kYesNo),
                               boxtable({kImmediateBoxId, 40, 13, 1, 1, 3, 1, 2}, kYesNo)};
constexpr ScreenDefinition kForm = {kFields, kBoxes, kLabelTables, "StrtStop"};

constexpr RememberedField kRemembered[] = {{"TargetID", 2, formatDecimal, 0, nullptr}};
constexpr RememberedBox kRememberedBoxes[] = {{"StrtStopStart", 0}, {"StrtStopImmed", 1}};

constexpr int kProgressRow = 19;
constexpr int kProgressColumn = 31;
constexpr int kProgressWidth = 17;

UnitAnswer startstop(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int start = UnitBoxValue(screen, kStartBoxId);
    int immediate = UnitBoxValue(screen, kImmediateBoxId);
    if (start < 0 || immediate < 0) {
        return {true, rcFailed};
    }
    uint8_t starting = static_cast<uint8_t>(1 - start);
    lineclear(24);
    UnitRowsBlank({kProgressRow});
    ConsoleMoveTo(kProgressRow, kProgressColumn);
    textwrite(starting ? "Starting unit..." : "Stopping unit...", kProgressWidth);
    ScsiStatus status;
    if (ScsiStartStopUnit(status, adapter, target, static_cast<uint8_t>(1 - immediate), starting) != rcOk) {
        ScsiStatusFirstReport(status, "StartStopUnit");
        return {false, rcFailed};
    }
    return {true, rcOk};
}

constexpr UnitForm kUnitForm = {&kForm, kRemembered, kRememberedBoxes, kFormLeft, "Error Initializing screen.\n", startstop};

} // namespace

uint16_t StartStopUnitRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
