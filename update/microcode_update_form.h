#pragma once

// The Code Update form: one row per SCSI ID with an Update? choice and the
// microcode file of each recognised drive; F2 loads every chosen drive.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// rcOk when every chosen target was updated, rcLeft after F3 (or when no
// target was chosen), rcFailed when the form cannot be built.
uint16_t CodeUpdateForm(const TargetTable& table, AdapterHandle* adapter, OptionStore& store);
