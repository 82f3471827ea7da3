#pragma once

// F1 on every screen: a box over the screen that lists its function keys
// with their meanings and the hints of its fields in ring order, each under
// its label. Up, Down, PgUp, PgDn, Home and End scroll it; F3 or Esc
// closes it and puts the display back as it was.

#include "forms/screen.h"

void helpbox(const Screen& screen);
