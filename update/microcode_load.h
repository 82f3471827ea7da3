#pragma once

// The microcode update of one target.

#include <cstdint>
#include <string_view>

#include "forms/progress_lines.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// Where Code Update shows the load: its title on row 22, the chunks on row 23, the loop wait on row 24.
constexpr ProgressLayout kMicrocodeProgress = {22, 27, 25, 23, 29, 20, 49};

// Answers rcOk, rcFailed, rcNoMemory, rcCommandError or rcDataFileError
// (no name, a file that cannot be opened or cannot be sent whole); every
// failure has been reported on the screen.
uint16_t TargetMicrocodeLoad(AdapterHandle* adapter, const TargetEntry& entry, uint32_t chunkLength,
                             std::string_view fileName, Progress& progress);
