#include <string>

#include "forms/colour_names.h"
#include "forms/event.h"
#include "forms/form_run.h"
#include "forms/screen_definition.h"
#include "modepages/mode_editor.h"
#include "modepages/mode_forms.h"
#include "report/result_report.h"

namespace {

constexpr uint16_t kPageListBoxId = 0;
constexpr uint16_t kPageCodeFieldId = 0;

constexpr FormItem kItems[] = {
    formfield(kPageCodeFieldId, 40, 19, 2, 1, fieldText),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 31, 2, "Mode Sense/Select", kHeading),
    formtext(2, 16, 19, "Enter Page Number ==>", kHeading),
    formtext(3, 38, 19, "0x", kPlain),
    formtext(4, 24, 24, "F3", kHeading),
    formtext(5, 26, 24, " Exit", kPlain),
};

// The page list as a box's entries stand in a table: rows of one width.
struct PageListRows {
    static constexpr size_t kRowWidth = 64;
    std::string cells;

    PageListRows() : cells(ModePageList().size() * kRowWidth, '\0')
    {
        for (size_t n = 0; n < ModePageList().size(); ++n)
            cells.replace(n * kRowWidth, std::char_traits<char>::length(ModePageList()[n].text), ModePageList()[n].text);
    }
    EntryTexts entries() const
    {
        return {cells.data(), static_cast<uint16_t>(kRowWidth), static_cast<uint16_t>(ModePageList().size())};
    }
};

FormItem PageListBox(const PageListRows& rows)
{
    const auto count = static_cast<uint16_t>(ModePageList().size());
    FormItem box = formitem(itemSelectionBox, kPageListBoxId, 16, 4, 45);
    box.layout = {1, count, count, 4};
    box.entries = rows.entries();
    return box;
}

// Step 5: the entry's second mode screen, then this one again.
FormAnswer PageOpen(Screen& screen, AdapterHandle* adapter, OptionStore& store, uint8_t value)
{
    if (Item* field = itemfind(screen, kPageCodeFieldId, itemEntryField))
        entryfieldhome(*field);
    const uint16_t answer = ModePageEdit(adapter, value, store);
    screendraw(screen, true);
    if (answer == rcOk)
        StatusMessageShow("Mode Select Successful");
    return {};
}

// Enter in the page-code field: an empty field leads to the list, a typed
// code opens its entry, anything else stays as typed.
FormAnswer TypedOpen(Screen& screen, AdapterHandle* adapter, OptionStore& store)
{
    focusset(screen, kPageCodeFieldId, itemEntryField);
    const char* text = entryfieldtext(screen, kPageCodeFieldId);
    Item* list = itemfind(screen, kPageListBoxId, itemSelectionBox);
    if (text == nullptr || list == nullptr)
        return {};
    if (*text == '\0') {
        focusset(screen, kPageListBoxId, itemSelectionBox);
        return {};
    }
    std::optional<uint8_t> value = ModePageListTyped(*text);
    if (!value)
        return {};
    selectionboxselect(*list, *value);
    return PageOpen(screen, adapter, store, *value);
}

} // namespace

uint16_t ModeEditorRun(AdapterHandle* adapter, OptionStore& store)
{
    const PageListRows rows;
    const FormItem list[] = {PageListBox(rows)};
    const FormSection sections[] = {{.items = kItems}, {.items = list}};
    const FormDefinition form = {sections, "Main Mode Screen"};
    FormHandlers handlers;
    handlers.leftResult = rcOk;
    handlers.prepare = [](Screen& screen) { focusset(screen, kPageCodeFieldId, itemEntryField); };
    handlers.event = [&](Screen& screen, const EventRecord& event) -> FormAnswer {
        if (event.key != eventEnter)
            return {};
        if (event.kind == itemEntryField)
            return TypedOpen(screen, adapter, store);
        focusset(screen, kPageListBoxId, itemSelectionBox);
        return PageOpen(screen, adapter, store, static_cast<uint8_t>(event.value));
    };
    return FormRun(form, store, handlers);
}
