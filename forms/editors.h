#pragma once

// The editors of the event loop. Each runs until a key the loop acts on,
// fills status, id, key (and a box's value) of the event and answers the key.

#include "forms/event.h"

int32_t entryfieldedit(const Screen& screen, Item& item, EventRecord& event);
int32_t selectionboxedit(const Screen& screen, Item& item, EventRecord& event);
