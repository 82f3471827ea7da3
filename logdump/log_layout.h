#pragma once

// The drive-log layout of a target, filled from its drive class right after
// drive identification.

#include "scsi/target_table.h"

// Fills entry.layout from entry.driveClass and sets the update flag (1 for
// a recognised drive class). Classes without reserved-area logs get every
// log absent and no history.
void LogLayoutFill(TargetEntry& entry);
