#include "report/result_report.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 31, 2, "Test Unit Ready", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}, {.items = kUnitLegend<4>}};
constexpr FormDefinition kForm = {kSections, "Test Unit Ready"};

FormAnswer testunitready(Screen&, AdapterHandle* adapter, uint8_t target)
{
    ScsiStatus status;
    if (ScsiTestUnitReady(status, adapter, target) != rcOk) {
        ScsiErrorReport(status, "TestUnitReady");
        return UnitRetry();
    }
    return UnitLeave(rcOk);
}

constexpr UnitForm kUnitForm = {&kForm, kTestUnitReadyLeft, nullptr, testunitready};

} // namespace

uint16_t TestUnitReadyRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
