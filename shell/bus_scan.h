#pragma once

// The bus scan of the main screen, at start-up and on F4.

#include "scsi/adapter.h"
#include "scsi/target_table.h"

// Every entry identified, then the drive-log layout of each ID below the
// target count filled from its class.
void TargetTableScan(AdapterHandle* adapter, TargetTable& table);
