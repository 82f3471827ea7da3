#include "shell/menu_functions.h"

#include "cso/cso_parameter_form.h"
#include "update/microcode_update_form.h"
#include "utility/unit_commands.h"

namespace {

constexpr MenuDispatch kMenuFunctions[] = {
    {menuCodeUpdate, [](const MenuArguments& a) { return CodeUpdateForm(a.table, a.adapter, a.store); },
     "Update Successful", true},
    {menuStartStopUnit, [](const MenuArguments& a) { return StartStopUnitRun(a.adapter, a.store); },
     "Start/Stop Unit Successful", false},
    {menuInquiry, [](const MenuArguments& a) { return InquiryRun(a.adapter, a.store); }, "Inquiry Successful",
     false},
    {menuTestUnitReady, [](const MenuArguments& a) { return TestUnitReadyRun(a.adapter, a.store); },
     "Test Unit Ready Successful", false},
    {menuReadCapacity, [](const MenuArguments& a) { return ReadCapacityRun(a.adapter, a.store); },
     "Read Capacity Successful", false},
    {menuDriveExerciser, [](const MenuArguments& a) { return CsoParameterScreen(a.adapter, a.store); },
     "CSO Successful", false},
};

} // namespace

std::span<const MenuDispatch> MenuFunctions() { return kMenuFunctions; }

const MenuDispatch* MenuFunctionFind(int value)
{
    for (const MenuDispatch& row : kMenuFunctions) {
        if (row.value == value) {
            return &row;
        }
    }
    return nullptr;
}
