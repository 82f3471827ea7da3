#include "forms/screen_definition.h"

#include <cstdio>
#include <string_view>

#include "forms/event.h"
#include "forms/help_hooks.h"
#include "forms/remembered_values.h"
#include "forms/text_cut.h"

namespace {

// A text of a row group with the row's SCSI ID put in.
std::string rowtext(const char* pattern, int target)
{
    if (pattern == nullptr || target < 0) {
        return pattern == nullptr ? std::string() : std::string(pattern);
    }
    char text[kOptionKeyField + 160];
    std::snprintf(text, sizeof text, pattern, target);
    return text;
}

// The item's remembered value with the row's SCSI ID in its key and default.
struct RowRemembered {
    std::string key;
    std::string defaultText;
    Remembered remembered;

    RowRemembered(const FormPlace& place)
        : key(rowtext(place.item->remembered.key, place.target)),
          defaultText(rowtext(place.item->remembered.defaultText, place.target)),
          remembered(place.item->remembered)
    {
        remembered.key = place.item->remembered.key == nullptr ? nullptr : key.c_str();
        remembered.defaultText = place.item->remembered.defaultText == nullptr ? nullptr : defaultText.c_str();
    }
};

ResultCode textitemadd(Screen& screen, const FormPlace& place, const ColourSet& colours)
{
    const FormItem& item = *place.item;
    std::string text = rowtext(item.text, place.target);
    uint16_t width = item.width != 0 ? item.width : static_cast<uint16_t>(text.size());
    return textadd(screen, {place.id, item.column, place.row, width, text.c_str()}, colours);
}

ResultCode fieldadd(Screen& screen, const FormPlace& place, const ColourSet& colours, OptionStore* store)
{
    const FormItem& item = *place.item;
    ResultCode added =
        entryfieldadd(screen, {place.id, item.column, place.row, item.width, item.maxLength, item.type}, colours);
    if (added == rcOk && store != nullptr) {
        entryfieldsettext(screen, rememberedtext(*store, RowRemembered(place).remembered, item.maxLength), place.id);
    }
    return added;
}

ResultCode boxadd(Screen& screen, const FormPlace& place, const ColourSet& colours, OptionStore* store)
{
    const FormItem& item = *place.item;
    const SelectionBoxDefinition definition = {place.id,
                                               item.column,
                                               place.row,
                                               item.layout.visibleColumns,
                                               item.layout.visibleRows,
                                               item.width,
                                               item.layout.layoutRows,
                                               item.layout.layoutColumns};
    ResultCode added = selectionboxadd(screen, definition, colours);
    Item* box = added == rcOk ? itemfind(screen, place.id, itemSelectionBox) : nullptr;
    for (uint16_t entry = 0; box != nullptr && added == rcOk && entry < item.entries.count; ++entry) {
        std::string text(textbounded(item.entries.texts + entry * item.entries.rowWidth, item.entries.rowWidth));
        added = selectionboxentryadd(*box, {static_cast<int16_t>(entry), text.c_str()});
    }
    // A remembered choice the box does not have leaves its first entry.
    if (added == rcOk && store != nullptr && selectionboxselect(*box, rememberedchoice(*store, RowRemembered(place).remembered)) != rcOk) {
        selectionboxselect(*box, 0);
    }
    return added;
}

ResultCode itemadd(Screen& screen, const FormPlace& place, OptionStore* store)
{
    const FormItem& item = *place.item;
    const ColourSet& colours = item.monochrome && screenmonochrome() ? *item.monochrome : item.colours;
    ResultCode added = rcOk;
    switch (item.kind) {
    case itemText:
        added = textitemadd(screen, place, colours);
        break;
    case itemEntryField:
        added = fieldadd(screen, place, colours, store);
        break;
    case itemSelectionBox:
        added = boxadd(screen, place, colours, store);
        break;
    }
    if (added == rcOk && !item.enabled) {
        itemenable(false, screen, item.kind, place.id);
    }
    if (added == rcOk && place.target >= 0) {
        itemfind(screen, place.id, item.kind)->groupTop = static_cast<uint16_t>(place.row - item.row - place.target);
    }
    return added;
}

void rowsforeach(const RowGroup& rows, const RowKindOf& rowKind,
                 const std::function<void(const FormPlace& place)>& visit)
{
    for (int n = 0; n < rows.count; ++n) {
        const uint8_t kind = rowKind ? rowKind(n) : static_cast<uint8_t>(rowUsable);
        for (const FormItem& item : rows.items) {
            if ((item.rowKinds & kind) != 0) {
                visit({&item, static_cast<uint16_t>(rows.rowid(n) + item.id),
                       static_cast<uint16_t>(rows.firstRow + n + item.row), n});
            }
        }
    }
}

} // namespace

void formforeach(const FormDefinition& form, const RowKindOf& rowKind,
                 const std::function<void(const FormPlace& place)>& visit)
{
    for (const FormSection& section : form.sections) {
        if (section.rows != nullptr) {
            rowsforeach(*section.rows, rowKind, visit);
        }
        for (const FormItem& item : section.items) {
            visit({&item, item.id, item.row, -1});
        }
    }
}

FormPlace formfind(const FormDefinition& form, const RowKindOf& rowKind, uint16_t id, ItemKind kind)
{
    FormPlace found;
    formforeach(form, rowKind, [&](const FormPlace& place) {
        if (found.item == nullptr && place.id == id && place.item->kind == kind) {
            found = place;
        }
    });
    return found;
}

std::unique_ptr<Screen> screenbuild(const FormDefinition& form, OptionStore* store, const RowKindOf& rowKind)
{
    ColourSet colours;
    colourdefault(colours);
    std::unique_ptr<Screen> screen = screencreate(colours);
    if (screen == nullptr) {
        return nullptr;
    }
    ResultCode built = rcOk;
    formforeach(form, rowKind, [&](const FormPlace& place) {
        if (built == rcOk) {
            built = itemadd(*screen, place, store);
        }
    });
    if (built != rcOk) {
        return nullptr;
    }
    screentopic(*screen, form.helpTopic);
    return screen;
}

ResultCode formitemadd(Screen& screen, const FormItem& item) { return itemadd(screen, {&item, item.id, item.row}, nullptr); }

void screentopic(Screen& screen, const char* topic)
{
    const HelpHooks* hooks = helphooks();
    if (topic != nullptr && hooks != nullptr && hooks->attach != nullptr) {
        hooks->attach(screen, topic);
    }
}

void screensave(OptionStore& store, Screen& screen, const FormDefinition& form, const RowKindOf& rowKind)
{
    formforeach(form, rowKind, [&](const FormPlace& place) {
        if (place.item->remembered.key != nullptr) {
            rememberedput(store, screen, RowRemembered(place).remembered, place.item->kind, place.id);
        }
    });
}

void screenshow(Screen& screen, std::span<const FormItem> items, bool shown)
{
    for (const FormItem& item : items) {
        itemenable(shown && item.enabled, screen, item.kind, item.id);
    }
}

void screenshowrows(Screen& screen, const RowGroup& rows, bool shown, const RowKindOf& rowKind)
{
    rowsforeach(rows, rowKind, [&](const FormPlace& place) {
        itemenable(shown && place.item->enabled, screen, place.item->kind, place.id);
    });
}
