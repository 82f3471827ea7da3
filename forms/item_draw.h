#pragma once

// Drawing one item, with or without focus.

#include "forms/screen.h"

void textitemdraw(const TextItem& text);
void entryfielddraw(const EntryField& field, bool focused);
// The whole window, or after a move inside it only the old and the new current entry.
void selectionboxdraw(SelectionBox& box, bool focused);
void itemdraw(Item& item, bool focused);
