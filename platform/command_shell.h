#pragma once

// The command shell the operator opens from the main screen: the user's
// $SHELL (else /bin/sh) on the normal terminal; typing exit comes back.

#include <cstdint>

// Shows cursor (normal shape) and a cleared screen in 7 on 0, hands the
// terminal to the shell, and afterwards puts the screen, cursor and colours
// back as they were and redraws. Answers rcOk, or rcFailed when no shell
// could be started (the reason is printed on the normal terminal).
uint16_t CommandShellRun();
