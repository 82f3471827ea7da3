#pragma once

// What the exerciser's two screens share: fixed text items from a constant
// table, and option keys that carry a SCSI ID.

#include <cstdint>
#include <span>
#include <string>

#include "forms/screen.h"

struct CsoText {
    uint16_t id;
    uint16_t column;
    uint16_t row;
    uint16_t width;   // 0: the text's own length
    uint16_t foreground;
    uint16_t background;
    const char* text;
};

// The colours of a text item; the other slots take the screen's defaults.
ColourSet CsoTextColours(uint16_t foreground, uint16_t background);
// False when an item cannot be made.
bool CsoTextsAdd(Screen& screen, std::span<const CsoText> texts);
// The key with %1d replaced by the SCSI ID.
std::string CsoRowKey(const char* format, int id);
