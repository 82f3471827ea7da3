#pragma once

// The seam between the screens and the help file. The help module installs
// its hooks once at start-up; without them there is no help image, no
// topic attaches and row 25 is never touched by the event loop.

#include <string>

#include "platform/result_code.h"

struct Item;
struct Screen;

struct HelpHooks {
    ResultCode (*load)(const std::string& path);               // screenstartup
    void (*release)();                                         // screenshutdown
    ResultCode (*attach)(Screen& screen, const char* topic);   // screenbuild
    // Around each editor run, only on a screen whose hints are attached.
    void (*show)(const Screen& screen, const Item& item);
    void (*clear)(const Screen& screen);
};

// nullptr removes them.
void helphooksinstall(const HelpHooks* hooks);
const HelpHooks* helphooks();
