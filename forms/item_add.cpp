#include <algorithm>
#include <new>

#include "forms/colours.h"
#include "forms/ring.h"
#include "forms/screen.h"
#include "forms/text_cut.h"
#include "platform/console.h"

namespace {

// Positions below 1 are 1, beyond the screen its last row or column.
uint16_t onscreen(uint16_t position, int last) { return static_cast<uint16_t>(std::clamp<int>(position, 1, last)); }

template <typename Body>
ResultCode itemadd(Screen& screen, uint16_t id, Body&& body)
{
    try {
        auto item = std::make_unique<Item>();
        item->id = id;
        item->body = std::forward<Body>(body);
        return itemlink(screen, std::move(item));
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
}

} // namespace

ResultCode entryfieldadd(Screen& screen, const EntryFieldDefinition& definition, const ColourSet& colours)
{
    EntryField field;
    field.column = onscreen(definition.column, kConsoleColumns);
    field.row = onscreen(definition.row, kConsoleRows);
    field.width = definition.width;
    field.maxLength = definition.maxLength;
    field.numeric = definition.numeric == fieldNumeric;
    field.colours = colourresolve(colours, screen.defaults);
    return itemadd(screen, definition.id, std::move(field));
}

ResultCode textadd(Screen& screen, const TextDefinition& definition, const ColourSet& colours)
{
    try {
        TextItem text;
        text.column = onscreen(definition.column, kConsoleColumns);
        text.row = onscreen(definition.row, kConsoleRows);
        text.maxLength = definition.length;
        text.text = std::string(textbounded(definition.text, definition.length));
        colourtext(text, colours, screen.defaults);
        return itemadd(screen, definition.id, std::move(text));
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
}

ResultCode selectionboxadd(Screen& screen, const SelectionBoxDefinition& definition, const ColourSet& colours)
{
    SelectionBox box;
    box.column = onscreen(definition.column, kConsoleColumns);
    box.row = onscreen(definition.row, kConsoleRows);
    box.visibleColumns = definition.visibleColumns;
    box.visibleRows = definition.visibleRows;
    box.columnWidth = definition.columnWidth;
    // A layout of no rows would put every entry in no column.
    box.layoutRows = std::max<uint16_t>(definition.layoutRows, 1);
    box.layoutColumns = definition.layoutColumns;
    box.colours = colourresolve(colours, screen.defaults);
    return itemadd(screen, definition.id, std::move(box));
}

ResultCode selectionboxentryadd(Item& box, const SelectionBoxEntry& entry)
{
    auto* body = std::get_if<SelectionBox>(&box.body);
    if (body == nullptr) {
        return rcFailed;
    }
    try {
        body->entries.push_back({entry.value, std::string(textbounded(entry.text, body->columnWidth))});
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    return rcOk;
}
