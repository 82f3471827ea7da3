#include "forms/ring.h"

#include <algorithm>
#include <new>

namespace {

// Index of the item in the ring, or the ring's size when it is not there.
size_t ringindex(const Screen& screen, const Item* item)
{
    auto found = std::find_if(screen.items.begin(), screen.items.end(),
                              [item](const std::unique_ptr<Item>& it) { return it.get() == item; });
    return static_cast<size_t>(found - screen.items.begin());
}

} // namespace

bool itemfocusable(const Item& item) { return item.enabled && item.kind() != itemText; }

Item* ringstep(Screen& screen, const Item* from, RingDirection direction)
{
    size_t count = screen.items.size();
    if (count == 0) {
        return nullptr;
    }
    size_t at = ringindex(screen, from);
    if (at == count) {
        at = direction == ringForward ? count - 1 : 0;
    }
    long size = static_cast<long>(count);
    for (long step = 1; step <= size; ++step) {
        long index = (static_cast<long>(at) + direction * step % size + size) % size;
        if (itemfocusable(*screen.items[index])) {
            return screen.items[index].get();
        }
    }
    return nullptr;
}

ResultCode itemlink(Screen& screen, std::unique_ptr<Item> item)
{
    size_t at = screen.items.size();
    bool inFront = item->kind() != itemText && item->id >= kItemIdInFrontOfFocus;
    if (inFront && screen.focused != nullptr) {
        // In front of the first item is the end of the ring.
        size_t focus = ringindex(screen, screen.focused);
        if (focus != 0) {
            at = focus;
        }
    }
    try {
        screen.items.insert(screen.items.begin() + static_cast<long>(at), std::move(item));
    } catch (const std::bad_alloc&) {
        return rcNoMemory;
    }
    return rcOk;
}
