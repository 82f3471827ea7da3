#include "forms/selection_moves.h"

namespace {

bool columntop(const SelectionBox& box) { return box.cursorRow == 0 && box.rowScroll == 0; }

bool columnbottom(const SelectionBox& box) { return box.cursorRow + box.rowScroll + 1 >= box.layoutRows; }

void stepinside(SelectionBox& box, int entries)
{
    box.lastDrawn = box.current;
    box.current += entries;
}

void stepscrolling(SelectionBox& box, int entries)
{
    box.current += entries;
    box.firstVisible += entries;
    box.lastDrawn = -1;
}

} // namespace

bool selectionmoveup(SelectionBox& box)
{
    if (box.current == 0) {
        return false;
    }
    if (columntop(box)) {
        // On to the last entry of the previous column.
        selectionmoveleft(box);
        while (!columnbottom(box) && selectionmovedown(box)) {
        }
        box.lastDrawn = -1;
    } else if (box.cursorRow > 0) {
        stepinside(box, -1);
        --box.cursorRow;
    } else {
        stepscrolling(box, -1);
        --box.rowScroll;
    }
    return true;
}

bool selectionmovedown(SelectionBox& box)
{
    if (box.current + 1 >= static_cast<int>(box.entries.size())) {
        return false;
    }
    if (columnbottom(box)) {
        // On to the top of the next column.
        while (!columntop(box)) {
            selectionmoveup(box);
        }
        bool moved = selectionmoveright(box);
        box.lastDrawn = -1;
        return moved;
    }
    if (box.cursorRow + 1 < box.visibleRows) {
        stepinside(box, 1);
        ++box.cursorRow;
    } else {
        stepscrolling(box, 1);
        ++box.rowScroll;
    }
    return true;
}

bool selectionmoveleft(SelectionBox& box)
{
    if (box.cursorColumn == 0 && box.columnScroll == 0) {
        return false;
    }
    if (box.cursorColumn > 0) {
        stepinside(box, -box.layoutRows);
        --box.cursorColumn;
    } else {
        stepscrolling(box, -box.layoutRows);
        --box.columnScroll;
    }
    return true;
}

bool selectionmoveright(SelectionBox& box)
{
    if (box.current + box.layoutRows >= static_cast<int>(box.entries.size())) {
        return false;
    }
    if (box.cursorColumn + 1 < box.visibleColumns) {
        stepinside(box, box.layoutRows);
        ++box.cursorColumn;
    } else {
        stepscrolling(box, box.layoutRows);
        ++box.columnScroll;
    }
    return true;
}
