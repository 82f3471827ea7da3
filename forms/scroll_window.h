#pragma once

// A window of rows over a longer list, moved by the scroll keys: the rule
// the dump viewer, the help box and the log page display share.

#include <optional>

#include "forms/editor_keys.h"

enum ScrollKey : int {
    scrollUp,
    scrollDown,
    scrollPageUp,
    scrollPageDown,
    scrollHome,
    scrollEnd,
};

// The first row shown after the key, with rows in the list and window rows
// shown: a line or a window at a time, never past either end.
int scrolledtop(ScrollKey key, int top, int rows, int window);

// The scroll key an editor key is (Up, Down, PgUp, PgDn, Home, End), if any.
std::optional<ScrollKey> scrollkeyof(EditKey key);

// The dump viewer's prompt, "Scroll using Up, Down, PgUp, PgDn.  Press F3
// to exit.", on row 24 from column 13 in 7 on 0.
void scrollprompt();
