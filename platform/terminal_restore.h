#pragma once

// Gives the terminal back when the program ends any other way than through
// the terminal back end: exit, a fatal signal (abort, segmentation fault...),
// SIGTERM, SIGHUP, SIGINT, SIGQUIT. Signal-safe: the sequences that leave
// full screen are captured beforehand and written with write(2).

// Installs the handlers and the exit hook; once per process. Signals the
// process ignores stay ignored.
void TerminalRestoreInstall();

// Full screen begins: remembers the terminal modes of standard input (call
// before curses changes them).
void TerminalRestoreSaveModes();
// Captures the leave-full-screen sequences of the current terminal
// description and arms the restore.
void TerminalRestoreArm();
// Full screen ended normally; nothing left to restore.
void TerminalRestoreDisarm();

// Work that must finish what it wrote (the exerciser's logs) holds the
// terminating signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT): the first one
// that arrives is kept instead of ending the program, a second one ends it
// at once. Needs TerminalRestoreInstall.
void TerminationHold();
// The signal kept since the hold began, or 0.
int TerminationPending();
// Ends the hold; a kept signal then ends the program as it would have.
void TerminationRelease();
