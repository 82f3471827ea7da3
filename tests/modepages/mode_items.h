#pragma once

// The values a screen's items of a page form hold right after the build:
// a box's current entry, an entry field's number; edits go on top.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>

#include "modepages/mode_field.h"

inline void PrintTo(ModeResult result, std::ostream* out)
{
    *out << "ModeResult " << int{result};
}
inline void PrintTo(ModeFieldState state, std::ostream* out)
{
    *out << "ModeFieldState " << int{state};
}

using ModeItems = std::map<uint16_t, int64_t>;

inline ModeItems ItemsAsSensed(const ModePageForm& form, const ModeFormBytes& bytes)
{
    ModeItems items;
    for (const ModeField& field : form.fields) {
        ModeFieldView view = ModeFieldRead(field, bytes);
        bool boxed = field.kind == modeTwoBit || field.kind == modeMethod;
        items[field.id] = boxed ? static_cast<int64_t>(ModeFieldBox(field, view.value).current)
                                : static_cast<int64_t>(view.value);
    }
    return items;
}

inline const ModeField& FieldOf(const ModePageForm& form, uint16_t id)
{
    for (const ModeField& field : form.fields) {
        if (field.id == id)
            return field;
    }
    ADD_FAILURE() << "no field " << id;
    return form.fields.front();
}
