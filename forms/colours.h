#pragma once

// Resolving the colour set given to an add operation against the screen's defaults.

#include "forms/screen.h"

// 16 in a foreground slot or 8 in a background slot takes the default's slot.
ColourSet colourresolve(const ColourSet& given, const ColourSet& defaults);
// Slots 0 and 4 of a text item; 7 on 1 becomes 0 on 1 on a black-and-white display.
void colourtext(TextItem& text, const ColourSet& given, const ColourSet& defaults);
