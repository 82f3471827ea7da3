#include <cstdlib>

#include "forms/help_hooks.h"
#include "forms/screen.h"
#include "platform/console.h"

namespace {

struct LibraryState {
    bool monochrome = false;
    bool shutdownRegistered = false;
    const HelpHooks* hooks = nullptr;
};

LibraryState& library()
{
    static LibraryState state;
    return state;
}

// Video modes of the black-and-white displays.
constexpr int kMonochromeModes[] = {2, 5, 6, 7, 8, 15, 17};

bool modeismonochrome(int mode)
{
    for (int m : kMonochromeModes) {
        if (m == mode) {
            return true;
        }
    }
    return false;
}

} // namespace

void helphooksinstall(const HelpHooks* hooks) { library().hooks = hooks; }

const HelpHooks* helphooks() { return library().hooks; }

bool screenmonochrome() { return library().monochrome; }

ResultCode screenstartup(const std::string& helpFilePath)
{
    LibraryState& state = library();
    state.monochrome = modeismonochrome(ConsoleVideoMode());
    ResultCode loaded = rcFailed;
    if (state.hooks != nullptr && state.hooks->load != nullptr) {
        loaded = state.hooks->load(helpFilePath);
    }
    // Registered after the load, so that the help image outlives nothing it needs.
    if (!state.shutdownRegistered) {
        state.shutdownRegistered = true;
        std::atexit(screenshutdown);
    }
    return loaded;
}

void screenshutdown()
{
    const HelpHooks* hooks = library().hooks;
    if (hooks != nullptr && hooks->release != nullptr) {
        hooks->release();
    }
    ConsoleSetCursorShape(kCursorNormal);
    ConsoleShowCursor(true);
}
