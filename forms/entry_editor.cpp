#include "forms/editors.h"
#include "forms/editor_keys.h"
#include "forms/item_draw.h"
#include "forms/numeric_rules.h"
#include "platform/console.h"

namespace {

void cursorleft(EntryField& field)
{
    if (field.cursor > 0) {
        --field.cursor;
        if (field.cursor < field.scroll) {
            --field.scroll;
        }
    }
}

void cursorright(EntryField& field)
{
    if (field.cursor < field.text.size()) {
        ++field.cursor;
        if (field.cursor >= field.scroll + field.width) {
            ++field.scroll;
        }
    }
}

void cursorend(EntryField& field)
{
    field.cursor = static_cast<uint16_t>(field.text.size());
    if (field.text.size() >= static_cast<size_t>(field.scroll) + field.width) {
        field.scroll = static_cast<uint16_t>(field.text.size() - field.width + 1);
    }
}

void characterput(EntryField& field, char c, bool insert)
{
    if (insert || field.cursor == field.text.size()) {
        if (field.text.size() >= field.maxLength) {
            return;
        }
        field.text.insert(field.cursor, 1, c);
    } else {
        field.text[field.cursor] = c;
    }
    cursorright(field);
}

void backspace(EntryField& field)
{
    if (field.cursor == 0 || (field.numeric && !numericbackspaceallowed(field.text, field.cursor))) {
        return;
    }
    field.text.erase(field.cursor - 1, 1);
    cursorleft(field);
}

void characterdelete(EntryField& field)
{
    if (field.cursor == field.text.size() || (field.numeric && !numericdeleteallowed(field.text, field.cursor))) {
        return;
    }
    field.text.erase(field.cursor, 1);
}

int32_t leave(const EntryField& field, uint16_t id, EventRecord& event, int32_t key)
{
    entryfielddraw(field, false);
    event.status = 0;
    event.id = id;
    event.key = key;
    return key;
}

} // namespace

int32_t entryfieldedit(const Screen& screen, Item& item, EventRecord& event)
{
    EntryField& field = std::get<EntryField>(item.body);
    // A one-character field always overwrites.
    bool insert = screen.insertMode && field.maxLength != 1;
    entryfielddraw(field, true);
    ConsoleShowCursor(true);
    for (;;) {
        ConsoleMoveTo(field.row, field.column + field.cursor - field.scroll);
        EditorKey key = editorkeyread();
        switch (key.key) {
        case editCharacter: {
            char c = static_cast<char>(key.character);
            if (!field.numeric || numericcharacteraccepted(field.text, field.cursor, c, insert)) {
                characterput(field, c, insert);
            }
            break;
        }
        case editTab:
        case editDown:
            return leave(field, item.id, event, eventNext);
        case editEnter:
            return leave(field, item.id, event, eventEnter);
        case editShiftTab:
        case editUp:
            return leave(field, item.id, event, eventPrevious);
        case editFunction:
            return leave(field, item.id, event, eventF1 + key.function);
        case editIns:
            return leave(field, item.id, event, eventInsertToggle);
        case editCtrlBackspace:
            field.text.clear();
            field.cursor = 0;
            field.scroll = 0;
            break;
        case editHome:
            field.cursor = 0;
            field.scroll = 0;
            break;
        case editEnd:
            cursorend(field);
            break;
        case editLeft:
            cursorleft(field);
            break;
        case editRight:
            cursorright(field);
            break;
        case editBackspace:
            backspace(field);
            break;
        case editDel:
            characterdelete(field);
            break;
        default:
            continue;
        }
        entryfielddraw(field, true);
    }
}
