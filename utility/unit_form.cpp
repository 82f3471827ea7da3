#include "utility/unit_form.h"

#include <memory>
#include <string>

#include "forms/display.h"
#include "forms/event.h"
#include "forms/message_box.h"
#include "forms/pick_lists.h"
#include "forms/result_report.h"
#include "platform/console.h"

namespace {

constexpr int kMessageForeground = 7;
constexpr int kMessageBackground = 4;
constexpr int kPickColumn = 17;
constexpr int kPickRow = 9;
constexpr int kPromptRow = 24;
constexpr int kPromptColumn = 28;

bool targetoutofrange(Screen& screen)
{
    int32_t target = entryfieldnumber(screen, kUnitTargetFieldId);
    return target < 0 || target > kUnitHighestTarget;
}

void targetpick(Screen& screen)
{
    screendraw(screen, false);
    std::string chosen;
    targetidpick(chosen, kPickColumn, kPickRow);
    entryfieldsettext(screen, chosen, kUnitTargetFieldId);
    screendraw(screen, true);
}

} // namespace

uint16_t UnitFormRun(const UnitForm& form, AdapterHandle* adapter, OptionStore& store)
{
    const ScreenDefinition& definition = *form.definition;
    std::unique_ptr<Screen> screen =
        screenbuild(definition, rememberedstart(store, definition, form.fields, form.boxes));
    if (screen == nullptr) {
        if (form.buildFailure != nullptr) {
            ConsolePrint(form.buildFailure);
        }
        return rcFailed;
    }
    screendraw(*screen, true);
    uint16_t result = rcOk;
    for (bool running = true; running;) {
        EventRecord event;
        screengetevent(event, *screen);
        if (event.key == eventF3) {
            result = form.leftResult;
            running = false;
        } else if (event.key == eventEnter && event.kind == itemEntryField && event.id == kUnitTargetFieldId) {
            if (targetoutofrange(*screen)) {
                targetpick(*screen);
            }
        } else if (event.key == eventF2) {
            if (targetoutofrange(*screen)) {
                messagebox(kMessageForeground, kMessageBackground, "Invalid target");
                focusset(*screen, kUnitTargetFieldId, itemEntryField);
                screendraw(*screen, true);
                continue;
            }
            auto target = static_cast<uint8_t>(entryfieldnumber(*screen, kUnitTargetFieldId));
            UnitAnswer answer = form.execute(*screen, adapter, target);
            running = !answer.leave;
            result = answer.result;
            if (running) {
                screendraw(*screen, true);
            }
        }
    }
    rememberedsave(store, *screen, definition, form.fields, form.boxes);
    screendestroy(screen);
    return result;
}

int UnitBoxValue(Screen& screen, uint16_t id)
{
    int32_t value = selectionboxvalue(screen, id);
    if (value < 0) {
        InternalErrorReport();
        return -1;
    }
    return value;
}

int UnitFieldChecked(Screen& screen, uint16_t id, int highest, const char* message)
{
    int32_t value = entryfieldnumber(screen, id);
    if (value < 0 || value > highest) {
        messagebox(kMessageForeground, kMessageBackground, message);
        return -1;
    }
    return value;
}

void UnitRowsBlank(std::initializer_list<int> rows)
{
    ConsoleShowCursor(false);
    for (int row : rows) {
        lineclear(row);
    }
}

void UnitKeyWait()
{
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleMoveTo(kPromptRow, kPromptColumn);
    ConsoleWrite("Press a key to continue.");
    int key = ConsoleReadKey();
    if (key == kKeyPrefix || key == kKeyPrefixE0) {
        ConsoleReadKey();
    }
}
