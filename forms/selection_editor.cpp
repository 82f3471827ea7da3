#include "forms/editor_keys.h"
#include "forms/editors.h"
#include "forms/item_draw.h"
#include "forms/selection_moves.h"
#include "platform/console.h"

namespace {

int32_t leave(SelectionBox& box, uint16_t id, EventRecord& event, int32_t key)
{
    selectionboxdraw(box, false);
    event.status = 0;
    event.id = id;
    event.key = key;
    event.value = box.entries.empty() ? -1 : box.entries[box.current].value;
    return key;
}

// At most a window of moves up, staying in the column.
void pageup(SelectionBox& box)
{
    for (int step = 0; step < box.visibleRows && !(box.cursorRow == 0 && box.rowScroll == 0); ++step) {
        selectionmoveup(box);
    }
    box.lastDrawn = -1;
}

// At most a window of moves down, staying in the column.
void pagedown(SelectionBox& box)
{
    for (int step = 0; step < box.visibleRows && box.cursorRow + box.rowScroll + 1 < box.layoutRows; ++step) {
        if (!selectionmovedown(box)) {
            break;
        }
    }
    box.lastDrawn = -1;
}

// Yes and No: two entries in two rows of one column, or one row of two columns.
bool toggles(const SelectionBox& box)
{
    return box.entries.size() == 2
        && ((box.layoutRows == 2 && box.layoutColumns == 1) || (box.layoutRows == 1 && box.layoutColumns == 2));
}

bool toggle(SelectionBox& box)
{
    return selectionmoveleft(box) || selectionmoveright(box) || selectionmoveup(box) || selectionmovedown(box);
}

} // namespace

int32_t selectionboxedit(const Screen& screen, Item& item, EventRecord& event)
{
    SelectionBox& box = std::get<SelectionBox>(item.body);
    bool oneRow = box.visibleRows == 1;
    bool oneColumn = box.visibleColumns == 1;
    selectionboxdraw(box, true);
    ConsoleShowCursor(false);
    for (;;) {
        EditorKey key = editorkeyread();
        bool moved = false;
        switch (key.key) {
        case editTab:
            return leave(box, item.id, event, eventNext);
        case editEnter:
            return leave(box, item.id, event, eventEnter);
        case editShiftTab:
            return leave(box, item.id, event, eventPrevious);
        case editFunction:
            return leave(box, item.id, event, eventF1 + key.function);
        case editUp:
            if (oneRow) {
                return leave(box, item.id, event, eventPrevious);
            }
            moved = selectionmoveup(box);
            break;
        case editDown:
            if (oneRow) {
                return leave(box, item.id, event, eventNext);
            }
            moved = selectionmovedown(box);
            break;
        case editLeft:
            if (oneColumn) {
                return leave(box, item.id, event, eventPrevious);
            }
            moved = selectionmoveleft(box);
            break;
        case editRight:
            if (oneColumn) {
                return leave(box, item.id, event, eventNext);
            }
            moved = selectionmoveright(box);
            break;
        case editPgUp:
            pageup(box);
            moved = true;
            break;
        case editPgDn:
            pagedown(box);
            moved = true;
            break;
        case editCharacter:
            if (key.character >= '0' && key.character <= '9' && screen.numberFieldId.has_value()) {
                leave(box, item.id, event, eventDigit);
                event.value = key.character;
                return eventDigit;
            }
            moved = key.character == ' ' && toggles(box) && toggle(box);
            break;
        default:
            break;
        }
        if (moved) {
            selectionboxdraw(box, true);
        }
    }
}
