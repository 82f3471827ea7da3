#include "forms/dialog_colours.h"

#include "forms/screen.h"

namespace {

struct ColourPair {
    int foreground;
    int background;
};

constexpr ColourPair kSubstituted[] = {{7, 4}, {7, 1}};
constexpr ColourPair kMonochrome = {0, 1};

} // namespace

void dialogcolours(int& foreground, int& background)
{
    if (!screenmonochrome()) {
        return;
    }
    for (const ColourPair& pair : kSubstituted) {
        if (pair.foreground == foreground && pair.background == background) {
            foreground = kMonochrome.foreground;
            background = kMonochrome.background;
            return;
        }
    }
}
