// Key bytes into a form of a numeric field, a text field, the menu box and a
// Yes/No box: the editors keep every text, cursor and box position sound.

#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/event.h"
#include "platform/headless_console.h"

namespace {

void require(bool sound)
{
    if (!sound) {
        std::abort();
    }
}

bool numericsound(const std::string& text)
{
    auto decimal = [](char c) { return c >= '0' && c <= '9'; };
    auto hex = [&](char c) { return decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    size_t from = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? 2 : 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (!(from == 2 ? hex(text[i]) : decimal(text[i]))) {
            return false;
        }
    }
    return from == 2 || text.size() < 10 || (text.size() == 10 && text[0] <= '3');
}

void fieldsound(const Item& item)
{
    const EntryField& field = std::get<EntryField>(item.body);
    require(field.text.size() <= field.maxLength);
    require(field.scroll <= field.cursor && field.cursor <= field.text.size());
    require(!field.numeric || numericsound(field.text));
}

void boxsound(const Item& item)
{
    const SelectionBox& box = std::get<SelectionBox>(item.body);
    int rows = box.layoutRows;
    require(box.current >= 0 && box.current < static_cast<int>(box.entries.size()));
    require(box.firstVisible == box.columnScroll * rows + box.rowScroll);
    require(box.current == box.firstVisible + box.cursorColumn * rows + box.cursorRow);
    require(box.cursorRow < box.visibleRows && box.cursorColumn < box.visibleColumns);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HeadlessConsole console;
    ConsoleInstall(&console);
    for (size_t i = 0; i < size; ++i) {
        console.key(data[i]);
    }
    ColourSet colours;
    colourdefault(colours);
    std::unique_ptr<Screen> screen = screencreate(colours);
    entryfieldadd(*screen, {0, 10, 3, 6, 14, fieldNumeric}, colours);
    entryfieldadd(*screen, {1, 10, 4, 4, 8, fieldText}, colours);
    entryfieldadd(*screen, {2, 10, 5, 1, 1, fieldNumeric}, colours);
    selectionboxadd(*screen, {0, 2, 13, 2, 3, 10, 6, 3}, colours);
    selectionboxadd(*screen, {1, 60, 3, 1, 1, 4, 2, 1}, colours);
    Item* menu = itemfind(*screen, 0, itemSelectionBox);
    for (int16_t entry = 0; entry < 17; ++entry) {
        selectionboxentryadd(*menu, {entry, "Entry"});
    }
    Item* yesNo = itemfind(*screen, 1, itemSelectionBox);
    selectionboxentryadd(*yesNo, {0, "Yes"});
    selectionboxentryadd(*yesNo, {1, "No"});
    try {
        for (;;) {
            EventRecord event;
            screengetevent(event, *screen);
            for (const auto& item : screen->items) {
                if (item->kind() == itemEntryField) {
                    fieldsound(*item);
                } else {
                    boxsound(*item);
                }
            }
        }
    } catch (const HeadlessKeysExhausted&) {
    }
    screendestroy(screen);
    ConsoleInstall(nullptr);
    return 0;
}
