#include "forms/scroll_window.h"

#include <algorithm>

#include "platform/console.h"

namespace {

constexpr int kPromptRow = 24;
constexpr int kPromptColumn = 13;
constexpr char kPrompt[] = "Scroll using Up, Down, PgUp, PgDn.  Press F3 to exit.";

struct ScrollEdit {
    EditKey edit;
    ScrollKey scroll;
};
constexpr ScrollEdit kScrollKeys[] = {
    {editUp, scrollUp},         {editDown, scrollDown}, {editPgUp, scrollPageUp},
    {editPgDn, scrollPageDown}, {editHome, scrollHome}, {editEnd, scrollEnd},
};

} // namespace

int scrolledtop(ScrollKey key, int top, int rows, int window)
{
    int last = std::max(0, rows - window);
    switch (key) {
    case scrollUp:
        return top > 0 ? top - 1 : top;
    case scrollDown:
        return top + window < rows ? top + 1 : top;
    case scrollPageUp:
        return top >= window ? top - window : 0;
    case scrollPageDown:
        return top + 2 * window < rows ? top + window : last;
    case scrollHome:
        return 0;
    case scrollEnd:
        return last;
    }
    return top;
}

std::optional<ScrollKey> scrollkeyof(EditKey key)
{
    for (const ScrollEdit& scroll : kScrollKeys) {
        if (scroll.edit == key) {
            return scroll.scroll;
        }
    }
    return std::nullopt;
}

void scrollprompt()
{
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleMoveTo(kPromptRow, kPromptColumn);
    ConsoleWrite(kPrompt);
}
