#pragma once

// The ISA host adapter behind the ASPI manager: recognised by its I/O
// ports at start-up, and re-initialised after some bus errors.

#include <cstdint>

// Tries the base ports 330h, 334h, 230h, 234h, 130h, 134h and stops at the
// first that shows the adapter signature. Sets the adapter type setting to
// 1 and remembers the base port when the adapter there is recognised, to 0
// otherwise; answers whether it was recognised.
bool HostAdapterPortProbe();
// The base port the probe recognised (0 when none).
uint16_t HostAdapterBasePort();
// Reloads the adapter's mailbox set-up after a hard reset.
void HostAdapterReinitialise();
