#pragma once

// The colour numbers of the text display by name, the pairs the forms use,
// and the rows every form shares.

#include <cstdint>

#include "forms/screen.h"

enum DisplayColour : uint16_t {
    colourBlack = 0,
    colourBlue = 1,
    colourGreen = 2,
    colourCyan = 3,
    colourRed = 4,
    colourGrey = 7,
    colourBrightRed = 12,
    colourYellow = 14,
    colourWhite = 15,
};

// A foreground on a background.
struct ColourPair {
    uint16_t foreground;
    uint16_t background;
};

constexpr ColourPair kHeading = {colourGrey, colourBlue};       // header lines, key names, captions on blue
constexpr ColourPair kPlain = {colourGrey, colourBlack};        // labels, key meanings
constexpr ColourPair kErrorBox = {colourGrey, colourRed};       // message box of a failure
constexpr ColourPair kNoticeBox = {colourGrey, colourBlue};     // message box that informs; dump views
constexpr ColourPair kKeyPrompt = {colourBlack, colourGrey};    // "Press a key to continue." over a dump

// Every slot from the screen's defaults.
constexpr ColourSet kColoursTakeDefaults = {kColourDefaultForeground, kColourDefaultForeground,
                                            kColourDefaultForeground, kColourDefaultForeground,
                                            kColourDefaultBackground, kColourDefaultBackground,
                                            kColourDefaultBackground, kColourDefaultBackground};

// A text item's colours: slots 0 and 4 given, the others from the screen's defaults.
constexpr ColourSet textcolours(ColourPair pair)
{
    ColourSet colours = kColoursTakeDefaults;
    colours[slotRows] = pair.foreground;
    colours[slotRows + slotBackground] = pair.background;
    return colours;
}

// Rows every form shares.
constexpr int kStatusBarRow = 21;
constexpr int kKeyLegendRow = 24;
constexpr int kHintRow = 25;
