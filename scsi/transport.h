#pragma once

// Opening and closing the transport the adapter type setting chooses.

#include "platform/aspi/manager.h"
#include "scsi/adapter.h"

// Opens the transport into handle. For the ASPI manager (adapter type 0)
// the port probe runs first and may turn the type into 1; the manager is
// the one the shell wired (nullptr: there is none). A transport that cannot
// be opened prints its message on the console ("Error Initializing ASPI
// Manager.", ...) and leaves handle empty. Answers whether one is open.
bool TransportOpen(AdapterHandle& handle, ScsiManager* aspiManager);

// True when handle holds an open transport.
bool TransportIsOpen(const AdapterHandle& handle);

// Releases what the open transport holds; handle is empty after.
void TransportClose(AdapterHandle& handle);
