#pragma once

// What the texts of a screen say about it, read as the operator reads them:
// the label of an entry field or selection box, and the function keys of
// its key legend with their meanings.
//
// An item's label:
// 1. An item built in a row group that stands under a column head: the head
//    is on the nearest row above the group that holds text, the text there
//    that overlaps the item's columns most. The label is the row's label
//    (the group's leftmost text on the item's row, left of the item, after
//    its own head) and the head: "Tgt 3: Update?".
// 2. Otherwise the text nearest left of the item on its row, after its own
//    column head when it stands in the item's row group ("Target 3"); a
//    text that touches the item ("0x") is read after the text before it
//    ("Enter Page Number ==> 0x"). Outside a row group, none when another
//    enabled entry field or box stands between that text and the item,
//    unless the item stands at most two blanks after it (a unit box after
//    its number).
// 3. Otherwise "Field" for an entry field, "List" for a selection box.
// A function key is a text item that reads "F1" to "F10"; its meaning is the
// next text to its right on its row unless that is a key too. Only enabled
// text items count, read without their leading and trailing blanks.

#include <string>
#include <vector>

#include "forms/screen.h"

struct FunctionKey {
    std::string name;      // "F2"
    std::string meaning;   // "Execute"; empty when none stands beside it
};

// The item is an entry field or a selection box.
std::string itemlabel(const Screen& screen, const Item& item);
// In the order they stand on the screen, row by row.
std::vector<FunctionKey> functionkeys(const Screen& screen);
