#pragma once

// The page forms, one table file each (page_header.cpp, page_00h.cpp, ...),
// and the page list of the editor's main screen that leads to them.

#include <cstdint>
#include <optional>
#include <span>

#include "modepages/mode_form.h"

extern const ModePageForm kModeHeaderForm;
extern const ModePageForm kModePage00h;
extern const ModePageForm kModePage01h;
extern const ModePageForm kModePage02h;
extern const ModePageForm kModePage03h;
extern const ModePageForm kModePage04h;
extern const ModePageForm kModePage07h;
extern const ModePageForm kModePage08h;
extern const ModePageForm kModePage09h;
extern const ModePageForm kModePage0Ah;
extern const ModePageForm kModePage0Ch;
extern const ModePageForm kModePage19h;
extern const ModePageForm kModePage1Ch;

struct ModePageListEntry {
    const char* text;            // the entry as the list shows it
    char typed;                  // the code typed to choose it (letters in either case)
    const ModePageForm* form;    // nullptr: the generic page screen, page code from its field
};

// The 14 entries in list order; an entry's value is its index.
std::span<const ModePageListEntry> ModePageList();
// The entry a typed character chooses.
std::optional<uint8_t> ModePageListTyped(char typed);
