#pragma once

// The answer for a request no open transport can carry (an adapter type
// without a transport, or no transport open): the record says invalid
// request (80h), host and target status 0, sense zeroed; answers rcCommandError.

#include <cstdint>

#include "scsi/scsi_status.h"

uint16_t TransportUnavailable(ScsiStatus& status);
