#pragma once

// The microcode update of one target.

#include <cstdint>
#include <string_view>

#include "scsi/adapter.h"
#include "scsi/target_table.h"

// Answers rcOk, rcFailed, rcNoMemory, rcCommandError or rcDataFileError
// (no name, a file that cannot be opened or cannot be sent whole); every
// failure has been reported on the screen.
uint16_t TargetMicrocodeLoad(AdapterHandle* adapter, const TargetEntry& entry, uint32_t chunkLength,
                             std::string_view fileName);
