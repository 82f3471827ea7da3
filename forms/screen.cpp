#include <algorithm>
#include <new>

#include "forms/ring.h"
#include "forms/screen.h"

std::unique_ptr<Screen> screencreate(const ColourSet& colours)
{
    try {
        auto screen = std::make_unique<Screen>();
        screen->defaults = colours;
        return screen;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void screendestroy(std::unique_ptr<Screen>& screen)
{
    if (screen == nullptr) {
        return;
    }
    while (!screen->items.empty()) {
        itemremove(*screen, *screen->items.front());
    }
    screen.reset();
}

Item* itemfind(Screen& screen, uint16_t id, ItemKind kind)
{
    for (const std::unique_ptr<Item>& item : screen.items) {
        if (item->id == id && item->kind() == kind) {
            return item.get();
        }
    }
    return nullptr;
}

ResultCode focusset(Screen& screen, uint16_t id, ItemKind kind)
{
    Item* item = itemfind(screen, id, kind);
    if (item == nullptr) {
        return rcFailed;
    }
    screen.focused = item;
    return rcOk;
}

void focusback(Screen& screen)
{
    if (screen.focused == nullptr) {
        return;
    }
    if (Item* previous = ringstep(screen, screen.focused, ringBackward)) {
        screen.focused = previous;
    }
}

ResultCode itemenable(bool enabled, Screen& screen, ItemKind kind, uint16_t id)
{
    Item* item = itemfind(screen, id, kind);
    if (item == nullptr) {
        return rcFailed;
    }
    item->enabled = enabled;
    return rcOk;
}

void itemremove(Screen& screen, Item& item)
{
    auto& items = screen.items;
    auto found = std::find_if(items.begin(), items.end(),
                              [&item](const std::unique_ptr<Item>& it) { return it.get() == &item; });
    if (found == items.end()) {
        return;
    }
    if (screen.focused == &item) {
        auto next = std::next(found) == items.end() ? items.begin() : std::next(found);
        screen.focused = next->get() == &item ? nullptr : next->get();
    }
    // The first item moves on by itself: the ring is kept from its first item.
    items.erase(found);
}

ResultCode itemrangeremove(Screen& screen, uint16_t firstId, uint16_t lastId)
{
    constexpr ItemKind kRemovalOrder[] = {itemEntryField, itemText, itemSelectionBox};
    ResultCode answer = rcOk;
    for (int id = firstId; id <= lastId; ++id) {
        Item* item = nullptr;
        for (ItemKind kind : kRemovalOrder) {
            item = item != nullptr ? item : itemfind(screen, static_cast<uint16_t>(id), kind);
        }
        if (item == nullptr) {
            answer = rcFailed;
            continue;
        }
        itemremove(screen, *item);
    }
    return answer;
}
