#pragma once

// What Reassign Blocks does below its form for an address given as a
// physical sector: the drive translates it to the block to reassign.

#include <cstdint>

#include "scsi/adapter.h"
#include "utility/address_translation.h"

// Sends the Translate Address page with Send Diagnostic and reads the
// answer with Receive Diagnostic Results. rcOk with the block; a failed
// command is reported by name (rcCommandError or rcFailed); an answer that
// is unusable or names a spare or reserved area is shown in a message box:
// rcFailed. Nothing is reassigned here.
uint16_t ReassignTranslate(AdapterHandle* adapter, uint8_t target, const PhysicalAddress& place, uint32_t& lba);
