#pragma once

// What answers at each target ID, printed on the console: the host's own
// ID, "No Connection", or the Inquiry vendor, product and revision.

#include <cstdint>

#include "scsi/adapter.h"

// IDs 0 to 15; only IDs below targetCount are addressed.
void BusListingPrint(AdapterHandle* adapter, uint16_t targetCount);
