#pragma once

// The console back end of the tests: keys come from a script, the screen is
// read back through ConsoleCellAt / ConsoleRowText. A script that runs out
// throws HeadlessKeysExhausted, so a test fails instead of hanging.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "platform/console.h"
#include "platform/keys.h"

struct HeadlessKeysExhausted : std::runtime_error {
    HeadlessKeysExhausted() : std::runtime_error("headless console: the key script ran out") {}
};

class HeadlessConsole : public ConsoleBackend {
public:
    explicit HeadlessConsole(int videoMode = kVideoModeColour) : videoMode_(videoMode) {}

    // Script building; calls chain: console.type("3").key(keyEnter).extended(scanF2).
    HeadlessConsole& type(std::string_view text);          // plain bytes
    HeadlessConsole& key(uint8_t byte);                    // one plain byte
    HeadlessConsole& extended(uint8_t scanCode);           // 00h + scan code
    HeadlessConsole& extendedE0(uint8_t scanCode);         // E0h + scan code
    // keyPending answers false this many times before the next key shows.
    HeadlessConsole& pause(int pendingChecks);
    // Shows as far apart during long work as a terminal keeps them (0: no limit).
    HeadlessConsole& throttle(int64_t milliseconds);

    size_t keysLeft() const;
    int shows() const { return shows_; }
    int suspends() const { return suspends_; }

    void show(const ConsoleScreen& screen, bool force) override;
    int64_t showIntervalMilliseconds() override { return interval_; }
    int readKey() override;
    bool keyPending() override;
    int videoMode() override { return videoMode_; }
    void suspend() override { ++suspends_; }
    void resume() override {}

private:
    struct Step {
        int byte;      // -1 for a pause
        int pauses;
    };
    std::deque<Step> script_;
    int videoMode_;
    int64_t interval_ = 0;
    int shows_ = 0;
    int suspends_ = 0;
};

// Installs a headless console for the life of a test and removes it after.
class HeadlessConsoleScope {
public:
    explicit HeadlessConsoleScope(HeadlessConsole& console) { ConsoleInstall(&console); }
    ~HeadlessConsoleScope() { ConsoleInstall(nullptr); }
    HeadlessConsoleScope(const HeadlessConsoleScope&) = delete;
    HeadlessConsoleScope& operator=(const HeadlessConsoleScope&) = delete;
};
