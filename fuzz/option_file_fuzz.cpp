// Any bytes as an option file: no crash, and whatever loads saves to a file
// that loads back to the same entries (in reverse order: each goes in front).

#include <cstddef>
#include <cstdint>

#include "forms/option_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OptionStore store;
    if (optionfileparse(store, {data, size}) != rcOk) {
        return 0;
    }
    std::vector<uint8_t> saved = optionfilebytes(store);
    OptionStore again;
    if (optionfileparse(again, saved) != rcOk || again.entries.size() != store.entries.size()) {
        __builtin_trap();
    }
    for (size_t i = 0, n = store.entries.size(); i < n; ++i) {
        const OptionEntry& reloaded = again.entries[n - 1 - i];
        if (reloaded.key != store.entries[i].key || reloaded.value != store.entries[i].value) {
            __builtin_trap();
        }
    }
    return 0;
}
