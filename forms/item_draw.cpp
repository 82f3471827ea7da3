#include "forms/item_draw.h"

#include <algorithm>

#include "forms/display.h"
#include "platform/console.h"

namespace {

void coloursuse(const ColourSet& colours, int slot)
{
    ConsoleSetForeground(colours[slot]);
    ConsoleSetBackground(colours[slot + slotBackground]);
}

} // namespace

void textitemdraw(const TextItem& text)
{
    ConsoleMoveTo(text.row, text.column);
    ConsoleSetForeground(text.foreground);
    ConsoleSetBackground(text.background);
    textwrite(text.text, text.maxLength);
}

void entryfielddraw(const EntryField& field, bool focused)
{
    ConsoleMoveTo(field.row, field.column);
    coloursuse(field.colours, focused ? slotCurrent : slotCurrentUnfocused);
    std::string_view shown = std::string_view(field.text).substr(std::min<size_t>(field.scroll, field.text.size()));
    textwrite(shown.substr(0, field.width), field.width);
}

void selectionboxdraw(SelectionBox& box, bool focused)
{
    int rows = focused ? slotRows : slotRowsUnfocused;
    int current = focused ? slotCurrent : slotCurrentUnfocused;
    bool whole = box.lastDrawn < 0;
    int count = static_cast<int>(box.entries.size());
    int index = box.firstVisible;
    // Entries of a column that lie below the window.
    int below = std::max(0, box.layoutRows - box.visibleRows);
    for (int column = 0; column < box.visibleColumns; ++column) {
        for (int row = 0; row < box.visibleRows; ++row) {
            bool entry = index < count;
            if (whole || (entry && (index == box.current || index == box.lastDrawn))) {
                coloursuse(box.colours, entry && index == box.current ? current : rows);
                ConsoleMoveTo(box.row + row, box.column + column * box.columnWidth);
                textwrite(entry ? std::string_view(box.entries[index].text) : std::string_view(), box.columnWidth);
            }
            ++index;
        }
        index += below;
    }
    box.lastDrawn = -1;
}

void itemdraw(Item& item, bool focused)
{
    if (auto* text = std::get_if<TextItem>(&item.body)) {
        textitemdraw(*text);
    } else if (auto* field = std::get_if<EntryField>(&item.body)) {
        entryfielddraw(*field, focused);
    } else {
        selectionboxdraw(std::get<SelectionBox>(item.body), focused);
    }
}

void screendraw(Screen& screen, bool clear)
{
    ConsoleShowCursor(false);
    ConsoleSetForeground(screen.clearForeground);
    ConsoleSetBackground(screen.clearBackground);
    if (clear) {
        ConsoleClear();
    }
    for (const std::unique_ptr<Item>& item : screen.items) {
        if (item->enabled) {
            itemdraw(*item, false);
        }
    }
}
