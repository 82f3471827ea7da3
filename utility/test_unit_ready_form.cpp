#include "forms/result_report.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr char kLabels[][32] = {"Orvane Storage Systems Division", "Test Unit Ready", "", "Target", "F2",
                                " Execute", "F3", " Exit"};
constexpr LabelPosition kPositions[] = {{26, 1}, {31, 2}, {33, 3}, {30, 8}, {12, 24}, {14, 24}, {24, 24}, {26, 24}};
constexpr LabelColours kColours[] = {{7, 1}, {7, 1}, {7, 0}, {7, 0}, {7, 1}, {7, 0}, {7, 1}, {7, 0}};
constexpr LabelTable kLabelTables[] = {labeltable(kLabels, kPositions, kColours)};

constexpr EntryFieldDefinition kFields[] = {{kUnitTargetFieldId, 40, 8, 3, 2, fieldNumeric}};
constexpr ScreenDefinition kForm = {kFields, {}, kLabelTables, "Test Unit Ready"};

constexpr RememberedField kRemembered[] = {{"TargetID", 2, formatDecimal, 0, nullptr}};

UnitAnswer testunitready(Screen&, AdapterHandle* adapter, uint8_t target)
{
    ScsiStatus status;
    if (ScsiTestUnitReady(status, adapter, target) != rcOk) {
        ScsiErrorReport(status, "TestUnitReady");
        return {false, rcFailed};
    }
    return {true, rcOk};
}

constexpr UnitForm kUnitForm = {&kForm, kRemembered, {}, kTestUnitReadyLeft, nullptr, testunitready};

} // namespace

uint16_t TestUnitReadyRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
