#include <algorithm>
#include <new>

#include "forms/item_draw.h"
#include "forms/screen.h"
#include "forms/text_cut.h"

namespace {

EntryField* fieldfind(Screen& screen, uint16_t id)
{
    Item* item = itemfind(screen, id, itemEntryField);
    return item == nullptr ? nullptr : &std::get<EntryField>(item->body);
}

SelectionBox* boxfind(Screen& screen, uint16_t id)
{
    Item* item = itemfind(screen, id, itemSelectionBox);
    return item == nullptr ? nullptr : &std::get<SelectionBox>(item->body);
}

int digitvalue(char c, int base)
{
    int value = c >= '0' && c <= '9' ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : base;
    return value < base ? value : -1;
}

constexpr uint64_t kWideLimit = uint64_t{1} << 62;

// Digits of the base from the start of text; a text set from outside may
// hold other characters, and the number ends at the first of them. A value
// past kWideLimit stays there: no field holds so many digits.
uint64_t digitsread(std::string_view text, int base)
{
    uint64_t value = 0;
    for (char c : text) {
        int digit = digitvalue(c, base);
        if (digit < 0) {
            break;
        }
        value = std::min(kWideLimit, value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit));
    }
    return value;
}

} // namespace

ResultCode entryfieldsettext(Screen& screen, std::string_view text, uint16_t id)
{
    EntryField* field = fieldfind(screen, id);
    if (field == nullptr) {
        return rcFailed;
    }
    try {
        field->text = textcut(text, field->maxLength);
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    field->cursor = 0;
    field->scroll = 0;
    return rcOk;
}

const char* entryfieldtext(Screen& screen, uint16_t id)
{
    EntryField* field = fieldfind(screen, id);
    return field == nullptr ? nullptr : field->text.c_str();
}

int64_t entryfieldwide(Screen& screen, uint16_t id)
{
    EntryField* field = fieldfind(screen, id);
    if (field == nullptr) {
        return -1;
    }
    if (!field->numeric || field->text.empty()) {
        return 0;
    }
    std::string_view text = field->text;
    bool prefixed = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return static_cast<int64_t>(prefixed ? digitsread(text.substr(2), 16) : digitsread(text, 10));
}

int32_t entryfieldnumber(Screen& screen, uint16_t id)
{
    return static_cast<int32_t>(static_cast<uint32_t>(entryfieldwide(screen, id)));
}

int32_t entryfieldhex(Screen& screen, uint16_t id)
{
    EntryField* field = fieldfind(screen, id);
    return field == nullptr ? -1 : static_cast<int32_t>(static_cast<uint32_t>(digitsread(field->text, 16)));
}

ResultCode textset(Screen& screen, uint16_t id, std::string_view text, bool redraw)
{
    Item* item = itemfind(screen, id, itemText);
    if (item == nullptr) {
        return rcFailed;
    }
    TextItem& label = std::get<TextItem>(item->body);
    try {
        label.text = textcut(text, label.maxLength);
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    if (redraw && item->enabled) {
        textitemdraw(label);
    }
    return rcOk;
}

int32_t selectionboxvalue(Screen& screen, uint16_t id)
{
    SelectionBox* box = boxfind(screen, id);
    if (box == nullptr || box->entries.empty()) {
        return -1;
    }
    return box->entries[box->current].value;
}

const char* selectionboxtext(Screen& screen, uint16_t id)
{
    SelectionBox* box = boxfind(screen, id);
    if (box == nullptr || box->entries.empty()) {
        return nullptr;
    }
    return box->entries[box->current].text.c_str();
}
