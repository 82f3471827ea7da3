#include "forms/editors.h"
#include "forms/event.h"
#include "forms/help_box.h"
#include "forms/help_hooks.h"
#include "forms/item_draw.h"
#include "forms/ring.h"
#include "forms/selection_moves.h"
#include "platform/console.h"

namespace {

int32_t itemedit(Screen& screen, Item& item, EventRecord& event)
{
    const HelpHooks* hooks = screen.hintsAttached ? helphooks() : nullptr;
    if (hooks != nullptr && hooks->show != nullptr) {
        hooks->show(screen, item);
    }
    int32_t key =
        item.kind() == itemEntryField ? entryfieldedit(screen, item, event) : selectionboxedit(screen, item, event);
    if (hooks != nullptr && hooks->clear != nullptr) {
        hooks->clear(screen);
    }
    ConsoleShowCursor(false);
    return key;
}

// The digit becomes the whole text of the screen's number field, which takes
// the focus with its cursor after the digit.
void numberstart(Screen& screen, char digit)
{
    Item* item = itemfind(screen, *screen.numberFieldId, itemEntryField);
    if (item == nullptr || !itemfocusable(*item)) {
        return;
    }
    EntryField& field = std::get<EntryField>(item->body);
    field.text.assign(1, digit);
    field.cursor = 1;
    field.scroll = 0;
    screen.focused = item;
}

} // namespace

void screengetevent(EventRecord& event, Screen& screen)
{
    for (;;) {
        Item* item = screen.focused;
        if (item == nullptr || !itemfocusable(*item)) {
            item = ringstep(screen, item, ringForward);
        }
        if (item == nullptr) {
            return;
        }
        screen.focused = item;
        ConsoleShowCursor(false);
        if (item->kind() == itemEntryField) {
            ConsoleSetCursorShape(screen.insertMode ? kCursorInsert : kCursorNormal);
        }
        int32_t key = itemedit(screen, *item, event);
        event.kind = item->kind();
        switch (key) {
        case eventNext:
        case eventEnter:
            screen.focused = ringstep(screen, item, ringForward);
            return;
        case eventPrevious:
            screen.focused = ringstep(screen, item, ringBackward);
            return;
        case eventF1:
            helpbox(screen);
            continue;
        case eventInsertToggle:
            screen.insertMode = !screen.insertMode;
            continue;
        case eventDigit:
            numberstart(screen, static_cast<char>(event.value));
            continue;
        default:
            if (key >= eventF1 && key <= eventF10) {
                return;
            }
        }
    }
}

ResultCode selectionboxselect(Item& item, int index)
{
    auto* box = std::get_if<SelectionBox>(&item.body);
    if (box == nullptr) {
        return rcFailed;
    }
    int rows = box->layoutRows;
    int row = box->current % rows;
    int column = box->current / rows;
    // A box without entries has no position to reach.
    bool reached = index >= 0 && !box->entries.empty();
    for (int step = 0; reached && step < column; ++step) {
        reached = selectionmoveleft(*box);
    }
    for (int step = 0; reached && step < row; ++step) {
        reached = selectionmoveup(*box);
    }
    for (int step = 0; reached && step < index / rows; ++step) {
        reached = selectionmoveright(*box);
    }
    for (int step = 0; reached && step < index % rows; ++step) {
        reached = selectionmovedown(*box);
    }
    // A refused move still leaves the window to be drawn whole.
    box->lastDrawn = -1;
    return reached ? rcOk : rcFailed;
}

void entryfieldhome(Item& item)
{
    if (auto* field = std::get_if<EntryField>(&item.body)) {
        field->cursor = 0;
        field->scroll = 0;
        entryfielddraw(*field, true);
    }
}
