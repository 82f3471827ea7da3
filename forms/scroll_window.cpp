#include "forms/scroll_window.h"

#include <algorithm>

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
