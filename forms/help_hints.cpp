#include "forms/help_hints.h"

#include <new>

#include "forms/display.h"
#include "forms/help_hooks.h"
#include "platform/console.h"

namespace {

constexpr int kHintRow = 25;
constexpr size_t kHintCells = 79;
constexpr int kHintForeground = 7;
constexpr int kHintForegroundMonochrome = 0;
constexpr int kHintBackground = 1;

HelpImage& image()
{
    static HelpImage loaded;
    return loaded;
}

ResultCode load(const std::string& path) { return helpimageload(image(), path); }

void release() { image() = HelpImage{}; }

ResultCode attach(Screen& screen, const char* topic) { return helptopicattach(&screen, topic); }

void clear(const Screen&) { lineclear(kHintRow); }

void show(const Screen& screen, const Item& item)
{
    clear(screen);
    if (!item.hint) {
        return;
    }
    ConsoleSetForeground(screenmonochrome() ? kHintForegroundMonochrome : kHintForeground);
    ConsoleSetBackground(kHintBackground);
    ConsoleMoveTo(kHintRow, 1);
    textwrite(std::string_view(*item.hint).substr(0, kHintCells), kHintCells);
}

constexpr HelpHooks kHooks{load, release, attach, show, clear};

bool isItemKind(uint16_t kind) { return kind >= itemSelectionBox && kind <= itemEntryField; }

} // namespace

void helphintsinstall() { helphooksinstall(&kHooks); }

const HelpImage& helpimage() { return image(); }

ResultCode helptopicattach(Screen* screen, const char* topic)
{
    if (screen == nullptr || topic == nullptr || image().bytes.empty()) {
        return rcFailed;
    }
    ResultCode found = helptopicforeach(image(), topic, [&](const HintRecord& record) {
        Item* item = isItemKind(record.kind) ? itemfind(*screen, record.id, static_cast<ItemKind>(record.kind))
                                             : nullptr;
        if (item == nullptr) {
            return;
        }
        try {
            item->hint = std::string(record.text);
        } catch (const std::bad_alloc&) {
            item->hint.reset();
        }
    });
    if (found != rcOk) {
        return rcFailed;
    }
    screen->hintsAttached = true;
    return rcOk;
}

std::optional<std::string> helptopichint(const char* topic, ItemKind kind, uint16_t id)
{
    std::optional<std::string> hint;
    if (topic == nullptr || image().bytes.empty()) {
        return hint;
    }
    helptopicforeach(image(), topic, [&](const HintRecord& record) {
        if (record.kind != kind || record.id != id) {
            return;
        }
        try {
            hint = std::string(record.text);
        } catch (const std::bad_alloc&) {
            hint.reset();
        }
    });
    return hint;
}
