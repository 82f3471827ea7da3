#include "forms/option_store.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

std::string_view storedKey(std::string_view key)
{
    size_t end = std::min({key.find('\0'), key.size(), kOptionKeyMaxLength});
    return key.substr(0, end);
}

auto findEntry(auto& entries, std::string_view key)
{
    std::string_view wanted = storedKey(key);
    return std::find_if(entries.begin(), entries.end(),
                        [&](const OptionEntry& entry) { return entry.key == wanted; });
}

} // namespace

uint16_t optioncount(const OptionStore& store) { return static_cast<uint16_t>(store.entries.size()); }

ResultCode optionstoreinit(OptionStore& store)
{
    store.entries.clear();
    return rcOk;
}

int32_t optionget(const OptionStore& store, std::string_view key, uint16_t size, void* destination)
{
    auto entry = findEntry(store.entries, key);
    if (entry == store.entries.end()) {
        return -1;
    }
    size_t copied = std::min<size_t>(size, entry->value.size());
    if (copied > 0) {
        std::memcpy(destination, entry->value.data(), copied);
    }
    return static_cast<int32_t>(copied);
}

int32_t optionput(OptionStore& store, std::string_view key, uint16_t size, const void* source)
{
    const auto* bytes = static_cast<const uint8_t*>(source);
    auto entry = findEntry(store.entries, key);
    if (entry != store.entries.end() && entry->value.size() == size) {
        std::copy(bytes, bytes + size, entry->value.begin());
        return size;
    }
    if (entry != store.entries.end()) {
        store.entries.erase(entry);
    }
    if (store.entries.size() >= kOptionMaxEntries) {
        return -1;
    }
    try {
        OptionEntry added{std::string(storedKey(key)), std::vector<uint8_t>(bytes, bytes + size)};
        store.entries.push_front(std::move(added));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return size;
}

void optiongetdefault(OptionStore& store, std::string_view key, uint16_t getSize, uint16_t putSize,
                      void* buffer)
{
    if (optionget(store, key, getSize, buffer) < 0) {
        optionput(store, key, putSize, buffer);
    }
}

void optiongetdefaulttext(OptionStore& store, std::string_view key, char* buffer, uint16_t capacity)
{
    if (capacity == 0) {
        return;
    }
    buffer[capacity - 1] = '\0';
    auto putSize = static_cast<uint16_t>(std::strlen(buffer) + 1);
    optiongetdefault(store, key, capacity, putSize, buffer);
    if (std::memchr(buffer, '\0', capacity) == nullptr) {
        buffer[capacity - 1] = '\0';
    }
}

ResultCode optiondelete(OptionStore& store, std::string_view key)
{
    auto entry = findEntry(store.entries, key);
    if (entry == store.entries.end()) {
        return rcFailed;
    }
    store.entries.erase(entry);
    return rcOk;
}
