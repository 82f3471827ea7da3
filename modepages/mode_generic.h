#pragma once

// The generic page screen's view of the held data: one field a byte of
// the current page, its id the byte's offset from the first page plus 2.

#include <cstddef>
#include <cstdint>
#include <string>

#include "modepages/mode_data.h"
#include "modepages/mode_field.h"

uint16_t ModeGenericFieldId(const ModeLayout& layout, size_t bufferByte);

// Stores a field's number into byte offset of the current page: 0 to 255,
// refused with the field's message otherwise (never cut). The page's code
// and length bytes keep their values: the directory of the sensed pages
// and the select depend on them.
ModeResult ModeGenericStore(ModeSensed& held, size_t offset, ModeItemValue value, std::string& message);
