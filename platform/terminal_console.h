#pragma once

// The console back end of a real terminal, on ncursesw. Full screen (the
// alternate screen) begins with the first show, so text printed before it
// stays on the normal terminal. The terminal is given back on every way
// out: end(), the destructor, exit, a fatal signal, SIGTERM, SIGHUP.
// Without a terminal on standard input and output nothing is shown and keys
// are read as bytes from standard input.

#include <cstdint>
#include <deque>

#include "platform/console.h"

struct screen;

class TerminalConsole : public ConsoleBackend {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // True when standard input and output are a terminal that can go full screen.
    bool interactive() const { return interactive_; }
    // Leaves full screen for good; the terminal is as it was before.
    void end();

    void show(const ConsoleScreen& screen, bool force) override;
    int64_t showIntervalMilliseconds() override;
    int readKey() override;
    bool keyPending() override;
    int videoMode() override;
    void suspend() override;
    void resume() override;

private:
    bool start();
    void draw(const ConsoleScreen& screen, bool force);
    bool drawTooSmall(bool force);
    void drawCell(int row, int column, const ConsoleCell& cell);
    void placeCursor(const ConsoleScreen& screen);
    short pairFor(short foreground, short background);
    void takeKey(int timeoutMilliseconds);
    void takeByte();
    void push(uint8_t first, uint8_t second, int length);

    bool interactive_ = false;
    bool monochrome_ = true;
    int colours_ = 0;
    bool started_ = false;
    bool suspended_ = false;
    bool tooSmall_ = false;
    ::screen* screen_ = nullptr;
    ConsoleScreen shown_{};
    bool shownValid_ = false;
    const ConsoleScreen* latest_ = nullptr;
    int cursorMode_ = -1;
    short pairs_[16][8]{};
    short nextPair_ = 1;
    std::deque<uint8_t> keys_;
};
