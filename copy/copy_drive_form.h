#pragma once

// The Copy Entire Drive form: the source and target IDs and the log file;
// F2 copies the source drive onto the target and verifies the copy.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// rcOk after a copy that was verified whole, copyAborted or copyIncomplete
// (copy/copy_drive.h) after a copy that did not copy everything, rcLeft
// after F3, rcFailed when the form cannot be built.
uint16_t CopyDriveScreen(AdapterHandle* adapter, OptionStore& store, const TargetTable& table);
