#include "forms/screen_definition.h"

#include "forms/event.h"
#include "forms/help_hooks.h"
#include "forms/text_cut.h"

ResultCode screenaddfields(Screen& screen, std::span<const EntryFieldDefinition> fields, const ColourSet& colours,
                           const std::function<std::string(size_t field)>& fieldText)
{
    for (size_t index = 0; index < fields.size(); ++index) {
        ResultCode added = entryfieldadd(screen, fields[index], colours);
        if (added != rcOk) {
            return added;
        }
        if (fieldText) {
            entryfieldsettext(screen, fieldText(index), fields[index].id);
        }
    }
    return rcOk;
}

ResultCode screenaddboxes(Screen& screen, std::span<const BoxTable> boxes, const ColourSet& colours,
                          const std::function<int(size_t box)>& boxChoice)
{
    for (size_t index = 0; index < boxes.size(); ++index) {
        const BoxTable& table = boxes[index];
        ResultCode added = selectionboxadd(screen, table.definition, colours);
        Item* box = itemfind(screen, table.definition.id, itemSelectionBox);
        for (uint16_t entry = 0; added == rcOk && entry < table.entryCount; ++entry) {
            std::string text(textbounded(table.entryTexts + entry * table.rowWidth, table.rowWidth));
            added = selectionboxentryadd(*box, {static_cast<int16_t>(entry), text.c_str()});
        }
        if (added != rcOk) {
            return added;
        }
        // A remembered choice the box does not have leaves its first entry.
        if (boxChoice && selectionboxselect(*box, boxChoice(index)) != rcOk) {
            selectionboxselect(*box, 0);
        }
    }
    return rcOk;
}

ResultCode screenaddlabels(Screen& screen, const LabelTable& labels)
{
    ColourSet colours;
    colourdefault(colours);
    for (size_t index = 0; index < labels.positions.size(); ++index) {
        const char* row = labels.texts + index * labels.rowWidth;
        colours[slotRows] = labels.colours[index].foreground;
        colours[slotRows + slotBackground] = labels.colours[index].background;
        TextDefinition label = {static_cast<uint16_t>(index), labels.positions[index].column,
                                labels.positions[index].row,
                                static_cast<uint16_t>(textbounded(row, labels.rowWidth).size()), row};
        ResultCode added = textadd(screen, label, colours);
        if (added != rcOk) {
            return added;
        }
    }
    return rcOk;
}

std::unique_ptr<Screen> screenbuild(const ScreenDefinition& definition, const ScreenStartValues& values)
{
    ColourSet colours;
    colourdefault(colours);
    std::unique_ptr<Screen> screen = screencreate(colours);
    if (screen == nullptr) {
        return nullptr;
    }
    ResultCode built = screenaddfields(*screen, definition.fields, colours, values.fieldText);
    if (built == rcOk) {
        built = screenaddboxes(*screen, definition.boxes, colours, values.boxChoice);
    }
    for (size_t table = 0; built == rcOk && table < definition.labels.size(); ++table) {
        built = screenaddlabels(*screen, definition.labels[table]);
    }
    if (built != rcOk) {
        screendestroy(screen);
        return nullptr;
    }
    const HelpHooks* hooks = helphooks();
    if (definition.helpTopic != nullptr && hooks != nullptr && hooks->attach != nullptr) {
        hooks->attach(*screen, definition.helpTopic);
    }
    return screen;
}
