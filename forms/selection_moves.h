#pragma once

// Moving the current entry of a selection box through its columns. A move
// inside the window keeps the old entry for a two-cell redraw; a move that
// scrolls the window redraws it whole.

#include "forms/screen.h"

bool selectionmoveup(SelectionBox& box);
bool selectionmovedown(SelectionBox& box);
bool selectionmoveleft(SelectionBox& box);
bool selectionmoveright(SelectionBox& box);
