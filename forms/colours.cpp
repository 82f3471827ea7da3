#include "forms/colours.h"

namespace {

constexpr ColourSet kDefaultColour = {7, 0, 14, 15, 1, 7, 1, 7};
constexpr ColourSet kDefaultMonochrome = {0, 15, 15, 1, 1, 0, 1, 0};

} // namespace

void colourdefault(ColourSet& colours) { colours = screenmonochrome() ? kDefaultMonochrome : kDefaultColour; }

ColourSet colourresolve(const ColourSet& given, const ColourSet& defaults)
{
    ColourSet resolved = given;
    for (int slot = 0; slot < slotBackground; ++slot) {
        if (given[slot] == kColourDefaultForeground) {
            resolved[slot] = defaults[slot];
        }
        if (given[slot + slotBackground] == kColourDefaultBackground) {
            resolved[slot + slotBackground] = defaults[slot + slotBackground];
        }
    }
    return resolved;
}

void colourtext(TextItem& text, const ColourSet& given, const ColourSet& defaults)
{
    ColourSet resolved = colourresolve(given, defaults);
    text.foreground = resolved[slotRows];
    text.background = resolved[slotRows + slotBackground];
    if (screenmonochrome() && given[slotRows] == 7 && given[slotRows + slotBackground] == 1) {
        text.foreground = 0;
    }
}
