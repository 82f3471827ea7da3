#include "platform/headless_console.h"

HeadlessConsole& HeadlessConsole::type(std::string_view text)
{
    for (char c : text) {
        script_.push_back({static_cast<uint8_t>(c), 0});
    }
    return *this;
}

HeadlessConsole& HeadlessConsole::key(uint8_t byte)
{
    script_.push_back({byte, 0});
    return *this;
}

HeadlessConsole& HeadlessConsole::extended(uint8_t scanCode)
{
    script_.push_back({kKeyPrefix, 0});
    script_.push_back({scanCode, 0});
    return *this;
}

HeadlessConsole& HeadlessConsole::extendedE0(uint8_t scanCode)
{
    script_.push_back({kKeyPrefixE0, 0});
    script_.push_back({scanCode, 0});
    return *this;
}

HeadlessConsole& HeadlessConsole::pause(int pendingChecks)
{
    script_.push_back({-1, pendingChecks});
    return *this;
}

HeadlessConsole& HeadlessConsole::throttle(int64_t milliseconds)
{
    interval_ = milliseconds;
    return *this;
}

size_t HeadlessConsole::keysLeft() const
{
    size_t keys = 0;
    for (const Step& step : script_) {
        keys += step.byte >= 0 ? 1 : 0;
    }
    return keys;
}

void HeadlessConsole::show(const ConsoleScreen&, bool) { ++shows_; }

int HeadlessConsole::readKey()
{
    // A blocking read waits out any pause.
    while (!script_.empty() && script_.front().byte < 0) {
        script_.pop_front();
    }
    if (script_.empty()) {
        throw HeadlessKeysExhausted();
    }
    int byte = script_.front().byte;
    script_.pop_front();
    return byte;
}

bool HeadlessConsole::keyPending()
{
    while (!script_.empty() && script_.front().byte < 0) {
        if (script_.front().pauses > 0) {
            --script_.front().pauses;
            return false;
        }
        script_.pop_front();
    }
    return !script_.empty();
}
