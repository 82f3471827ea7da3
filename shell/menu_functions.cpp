#include "shell/menu_functions.h"

#include <iterator>

#include "copy/copy_drive_form.h"
#include "cso/cso_parameter_form.h"
#include "logdump/log_dump_form.h"
#include "modepages/mode_editor.h"
#include "shell/main_screen.h"
#include "single/single_command_menu.h"
#include "update/microcode_update_form.h"
#include "utility/format_unit_form.h"
#include "utility/unit_commands.h"
#include "utility/utility_forms.h"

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
    {menuModeSenseSelect, [](const MenuArguments& a) { return ModeEditorRun(a.adapter, a.store); }, nullptr, false},
    {menuLogDump, [](const MenuArguments& a) { return LogDumpRun(a.table, a.adapter, a.store); },
     "Log Dump Successful", false},
    {menuCopyFile, [](const MenuArguments& a) { return CopyDriveScreen(a.adapter, a.store, a.table); },
     "File Copy Successful", false},
    {menuFormatUnit, [](const MenuArguments& a) { return FormatScreen(a.table, a.adapter, a.store); },
     "Format Successful", false},
    {menuDriveExerciser, [](const MenuArguments& a) { return CsoParameterScreen(a.adapter, a.store); },
     "CSO Successful", false},
    {menuDiagnostic, [](const MenuArguments& a) { return DiagnosticScreen(a.adapter, a.store); },
     "Diagnostic Successful", false},
    {menuReassignBlocks, [](const MenuArguments& a) { return ReassignScreen(a.adapter, a.store); },
     "Reassign Successful", false},
    {menuReadDefectData, [](const MenuArguments& a) { return ReadDefectDataRun(a.adapter, a.store); },
     "Read Defect Data successful", false},
    {menuReadBuffer, [](const MenuArguments& a) { return ReadBufferRun(a.adapter, a.store); },
     "Read Buffer successful", false},
    {menuRead10, [](const MenuArguments& a) { return Read10Run(a.adapter, a.store); }, "Read successful", false},
    {menuSingleScsiCommand, [](const MenuArguments& a) { return SingleCommandMenu(a.table, a.adapter, a.store); },
     "Single SCSI Command", false},
    {menuMarkErrorLog, [](const MenuArguments& a) { return MarkErrorLogRun(a.adapter, a.store); },
     "Mark Error Log successful", false},
};

// Every entry of the menu has its row, at the index of its value.
constexpr bool everyentryhasitsrow()
{
    for (size_t i = 0; i < std::size(kMenuFunctions); ++i) {
        if (kMenuFunctions[i].value != static_cast<int16_t>(i)) {
            return false;
        }
    }
    return std::size(kMenuFunctions) == static_cast<size_t>(kMainMenuEntries);
}
static_assert(everyentryhasitsrow());

} // namespace

std::span<const MenuDispatch> MenuFunctions() { return kMenuFunctions; }

const MenuDispatch& MenuFunctionOf(MenuValue value) { return kMenuFunctions[value]; }
