#pragma once

// A page form's items on the second mode screen, made from its table and
// the held data: a text for a field shown read-only (7 on 1), a box or a
// numeric entry field for a field that may be edited, nothing for a blank
// field; then the labels (7 on 0, ids from 12), the "F4" legend and the
// form's help topic.

#include "forms/screen.h"
#include "modepages/mode_data.h"
#include "modepages/mode_field.h"
#include "modepages/mode_form.h"

// rebuild: the form stands on the screen from an earlier sense; its field
// items go first (its labels and legend too on a form that relabels),
// the other labels stay. The focus goes to the first editable item.
ResultCode ModeFormBuild(Screen& screen, const ModePageForm& form, ModeSensed& held, bool rebuild);

// What a field's item holds for the write-back: a box's value or an entry
// field's number; nullopt without the item.
ModeItemValue ModeItemRead(Screen& screen, const ModeField& field);
