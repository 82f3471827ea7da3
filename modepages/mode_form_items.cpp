#include "modepages/mode_form_items.h"

#include <algorithm>
#include <string>

#include "forms/colour_names.h"
#include "forms/event.h"
#include "forms/screen_definition.h"

namespace {

constexpr ColourPair kHexTextColours = {colourGrey, colourBlue};

// Ids of the labels, then of "F4" and its meaning.
uint16_t LabelId(size_t n) { return static_cast<uint16_t>(kModeFirstLabelId + n); }
uint16_t LegendKeyId(const ModePageForm& form) { return LabelId(form.fields.size()); }

ResultCode TextAdd(Screen& screen, const ModeField& field, const std::string& text)
{
    FormItem item = formitem(itemText, field.id, field.at.column, field.at.row, field.width);
    item.text = text.c_str();
    if (field.kind == modeHexText)
        item.colours = textcolours(kHexTextColours);
    return formitemadd(screen, item);
}

// The box's entries in rows of one width, as a table's entries stand.
ResultCode BoxAdd(Screen& screen, const ModeField& field, uint64_t value)
{
    ModeBox box = ModeFieldBox(field, value);
    size_t longest = 0;
    for (const ModeBoxEntry& entry : box.entries)
        longest = std::max(longest, entry.text.size());
    const size_t rowWidth = longest + 1;
    std::string rows(box.entries.size() * rowWidth, '\0');
    for (size_t n = 0; n < box.entries.size(); ++n)
        box.entries[n].text.copy(rows.data() + n * rowWidth, rowWidth - 1);
    FormItem item = formitem(itemSelectionBox, field.id, field.at.column, field.at.row, box.shape.columnWidth);
    item.layout = {box.shape.visibleColumns, box.shape.visibleRows, box.shape.layoutRows, box.shape.layoutColumns};
    item.entries = {rows.data(), static_cast<uint16_t>(rowWidth), static_cast<uint16_t>(box.entries.size())};
    ResultCode added = formitemadd(screen, item);
    if (added == rcOk)
        selectionboxselect(*itemfind(screen, field.id, itemSelectionBox), static_cast<int>(box.current));
    return added;
}

ResultCode NumberAdd(Screen& screen, const ModeField& field, uint64_t value)
{
    ResultCode added =
        formitemadd(screen, formfield(field.id, field.at.column, field.at.row, field.width, field.maximum, fieldNumeric));
    return added == rcOk ? entryfieldsettext(screen, ModeFieldText(field, value), field.id) : added;
}

ResultCode FieldAdd(Screen& screen, const ModeField& field, const ModeFormBytes& bytes)
{
    ModeFieldView view = ModeFieldRead(field, bytes);
    switch (view.state) {
    case modeFieldBlank: return rcOk;
    case modeFieldReadOnly: return TextAdd(screen, field, ModeFieldText(field, view.value));
    case modeFieldEditable: break;
    }
    return ModeFieldBoxed(field) ? BoxAdd(screen, field, view.value) : NumberAdd(screen, field, view.value);
}

ResultCode LabelsAdd(Screen& screen, const ModePageForm& form)
{
    ResultCode added = rcOk;
    for (size_t n = 0; added == rcOk && n < form.fields.size(); ++n) {
        const ModeField& field = form.fields[ModeLabelRow(form, n)];
        added = formitemadd(screen, formtext(LabelId(n), field.labelAt.column, field.labelAt.row, field.label, kPlain));
    }
    if (added == rcOk)
        added = formitemadd(screen, formtext(LegendKeyId(form), kModeSelectKeyAt.column, kModeSelectKeyAt.row, "F4",
                                             kHeading));
    if (added == rcOk)
        added = formitemadd(screen, formtext(static_cast<uint16_t>(LegendKeyId(form) + 1), kModeSelectLegendAt.column,
                                             kModeSelectLegendAt.row, form.selectLegend, kPlain));
    return added;
}

void FieldsRemove(Screen& screen, const ModePageForm& form)
{
    auto [lowest, highest] = std::minmax_element(form.fields.begin(), form.fields.end(),
                                                 [](const ModeField& a, const ModeField& b) { return a.id < b.id; });
    // Blank fields and the gaps between a form's ids have no item.
    static_cast<void>(itemrangeremove(screen, lowest->id, highest->id));
}

void FirstEditableFocus(Screen& screen, const ModePageForm& form)
{
    for (const ModeField& field : form.fields) {
        if (focusset(screen, field.id, itemSelectionBox) == rcOk || focusset(screen, field.id, itemEntryField) == rcOk)
            return;
    }
}

} // namespace

ResultCode ModeFormBuild(Screen& screen, const ModePageForm& form, ModeSensed& held, bool rebuild)
{
    const bool relabel = !rebuild || (form.flags & modeFormRelabel);
    if (rebuild)
        FieldsRemove(screen, form);
    if (rebuild && relabel)
        static_cast<void>(itemrangeremove(screen, LabelId(0), static_cast<uint16_t>(LegendKeyId(form) + 1)));
    ModeFormBytes bytes = ModeFormBytesOf(held, form);
    ResultCode added = rcOk;
    for (const ModeField& field : form.fields) {
        if (added == rcOk)
            added = FieldAdd(screen, field, bytes);
    }
    if (added == rcOk && relabel)
        added = LabelsAdd(screen, form);
    if (added != rcOk)
        return added;
    screentopic(screen, form.helpTopic);
    FirstEditableFocus(screen, form);
    return rcOk;
}

ModeItemValue ModeItemRead(Screen& screen, const ModeField& field)
{
    int64_t value = ModeFieldBoxed(field) ? selectionboxvalue(screen, field.id) : entryfieldwide(screen, field.id);
    return value < 0 ? std::nullopt : ModeItemValue(value);
}
