#pragma once

// What a dump shows on the form it runs from: the status lines of the log
// walk, and the form drawn again after a form shown over it (the Special
// Code form).

#include "logdump/log_process.h"

class DumpDisplay : public LogStatusLines {
public:
    virtual void redraw() = 0;
};
