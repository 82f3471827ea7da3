#pragma once

// The item ring of a screen: linking new items and stepping the focus.

#include <memory>

#include "forms/screen.h"

enum RingDirection : int {
    ringForward = 1,
    ringBackward = -1,
};

// An enabled entry field or selection box.
bool itemfocusable(const Item& item);
// The next focusable item after from in that direction, from itself last;
// nullptr when the screen has none. A null from starts before the first item.
Item* ringstep(Screen& screen, const Item* from, RingDirection direction);
// At the end of the ring; an entry field or box of a high id in front of the focused item.
// Answers rcNoMemory when the ring cannot grow.
ResultCode itemlink(Screen& screen, std::unique_ptr<Item> item);
