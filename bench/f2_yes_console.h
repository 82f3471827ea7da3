#pragma once

// The forms' library up on a console without a display that shows no more
// often than the terminal back end does, with F2 and then Y as its keys: a
// form run on it starts its work at once and answers its question yes.

#include <cstdint>

#include "forms/screen.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/keys.h"

constexpr int64_t kTerminalShowMilliseconds = 33;   // as far apart as the terminal back end keeps shows

class F2YesConsole {
public:
    F2YesConsole()
    {
        console_.throttle(kTerminalShowMilliseconds).extended(scanF2).key('y');
        ConsoleInstall(&console_);
        screenstartup("");
    }
    ~F2YesConsole()
    {
        screenshutdown();
        ConsoleInstall(nullptr);
    }
    F2YesConsole(const F2YesConsole&) = delete;
    F2YesConsole& operator=(const F2YesConsole&) = delete;

private:
    HeadlessConsole console_;
};
