#pragma once

// Drive identification: what answers at each SCSI ID and, for a drive,
// which family and drive class its Inquiry data name.

#include <cstdint>

#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "scsi/target_table.h"

// Family names of the entries that are not a recognised drive.
extern const char* const kFamilyHost;
extern const char* const kFamilyNoConnection;
extern const char* const kFamilyUnknown;

// Fills the entry for SCSI ID id: the host's own ID ("Host"), an ID at or
// above the target count or one that answers neither Test Unit Ready nor a
// check condition ("No Connection"), else from the drive's Inquiry data and
// the model table (a family, or "Unknown"). The update flag is left 0.
void DriveIdentify(ScsiStatus& status, AdapterHandle* adapter, TargetEntry& entry, uint8_t id, uint8_t hostId);
