#include "shell/main_loop.h"

#include <memory>
#include <string>

#include "forms/colour_names.h"
#include "forms/event.h"
#include "forms/help_hints.h"
#include "forms/message_box.h"
#include "report/result_report.h"
#include "shell/bus_scan.h"
#include "platform/command_shell.h"
#include "platform/console.h"
#include "shell/main_screen.h"
#include "shell/menu_functions.h"

namespace {

constexpr char kHelpTopic[] = "IntMain";
constexpr char kRescanning[] = "Rescanning SCSI Bus";
constexpr int kRescanRow = kStatusBarRow;
constexpr int kRescanColumn = 30;

enum LoopStep : uint8_t { loopGoOn, loopLeave };

LoopStep targetfieldsrebuild(Screen& screen, const TargetTable& table)
{
    if (itemrangeremove(screen, kTargetFieldFirstId, kTargetFieldLastId) != rcOk ||
        TargetFieldsAdd(screen, table) != rcOk) {
        return loopLeave;
    }
    return loopGoOn;
}

LoopStep rescan(Screen& screen, AdapterHandle* adapter, TargetTable& table)
{
    screendraw(screen, false);
    ConsoleSetForeground(kPlain.foreground);
    ConsoleSetBackground(kPlain.background);
    ConsoleMoveTo(kRescanRow, kRescanColumn);
    ConsoleWrite(kRescanning);
    TargetTableScan(adapter, table);
    LoopStep step = targetfieldsrebuild(screen, table);
    screendraw(screen, false);
    return step;
}

LoopStep menurun(Screen& screen, Item& menu, int value, const MenuArguments& arguments)
{
    selectionboxselect(menu, value);
    const MenuDispatch& function = MenuFunctionOf(static_cast<MenuValue>(value));
    const uint16_t result = function.run(arguments);
    if (function.targetsChanged && targetfieldsrebuild(screen, arguments.table) == loopLeave) {
        return loopLeave;
    }
    screendraw(screen, true);
    if (result == rcOk && function.successMessage != nullptr) {
        StatusMessageShow(function.successMessage);
    }
    return loopGoOn;
}

LoopStep enter(Screen& screen, Item& menu, Item& option, const EventRecord& event, const MenuArguments& arguments)
{
    int value = event.kind == itemEntryField && event.id == kMainOptionFieldId
                    ? entryfieldnumber(screen, kMainOptionFieldId) - 1
                    : event.value;
    entryfieldhome(option);
    LoopStep step = loopGoOn;
    if (value >= 0 && value < kMainMenuEntries) {
        step = menurun(screen, menu, value, arguments);
    }
    focusset(screen, event.id, static_cast<ItemKind>(event.kind));
    return step;
}

} // namespace

MainScreenOutcome MainScreenRun(AdapterHandle* adapter, TargetTable& table, OptionStore& store,
                                std::string_view notice)
{
    std::unique_ptr<Screen> screen = MainScreenBuild(table);
    if (screen == nullptr) {
        return mainScreenBuildFailed;
    }
    Item* menu = itemfind(*screen, kMainMenuBoxId, itemSelectionBox);
    Item* option = itemfind(*screen, kMainOptionFieldId, itemEntryField);
    if (menu == nullptr || option == nullptr) {
        return menu == nullptr ? mainScreenNoMenu : mainScreenNoOptionField;
    }
    screen->numberFieldId = kMainOptionFieldId;
    helptopicattach(screen.get(), kHelpTopic);
    screendraw(*screen, true);
    if (!notice.empty()) {
        failurebox(notice);
        screendraw(*screen, true);
    }
    MenuArguments arguments = {adapter, store, table};
    LoopStep step = loopGoOn;
    while (step == loopGoOn) {
        EventRecord event;
        screengetevent(event, *screen);
        if (event.status != 0) {
            continue;
        }
        switch (event.key) {
        case eventF4:
            step = rescan(*screen, adapter, table);
            break;
        case eventF10:
            CommandShellRun();
            screendraw(*screen, true);
            break;
        case eventEnter:
            step = enter(*screen, *menu, *option, event, arguments);
            break;
        case eventF3:
            step = loopLeave;
            break;
        default:
            break;
        }
    }
    return mainScreenLeft;
}
