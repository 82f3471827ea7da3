#include "platform/terminal_colours.h"

#include <array>

namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// the terminal's (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<short, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint8_t kBright = 0x08;
constexpr uint8_t kBlack = 0;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kGrey = 7;
constexpr int kFullPalette = 16;
constexpr int kBasicPalette = 8;

} // namespace

bool TerminalIsMonochrome(int terminalColours, const char* noColour)
{
    return terminalColours < kBasicPalette || (noColour != nullptr && noColour[0] != '\0');
}

TerminalLook TerminalLookFor(uint8_t foreground, uint8_t background, int terminalColours, bool monochrome)
{
    TerminalLook look;
    bool bright = (foreground & kBright) != 0;
    if (monochrome) {
        const uint8_t base = foreground & 0x07;
        look.colour = false;
        look.bold = bright;
        look.underline = base == kBlue && (background & 0x07) == kBlack;
        look.reverse = base == kBlack && (background & 0x07) == kGrey;
        return look;
    }
    look.foreground = kTerminalColour[foreground & 0x07];
    look.background = kTerminalColour[background & 0x07];
    if (bright && terminalColours >= kFullPalette) {
        look.foreground = static_cast<short>(look.foreground + kBright);
    } else {
        look.bold = bright;
    }
    return look;
}
