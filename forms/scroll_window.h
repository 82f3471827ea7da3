#pragma once

// A window of rows over a longer list, moved by the scroll keys: the rule
// the dump viewer and the help box share.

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
