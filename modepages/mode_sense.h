#pragma once

// Reading a page: Mode Sense (6) of its values, then of its changeable
// mask, both into zeroed buffers, then the walk of both answers. What was
// held before is kept as the copy and comes back whenever the sense fails.

#include <cstdint>

#include "modepages/mode_data.h"
#include "modepages/mode_result.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

// The Mode Sense page control of each value kind: current, default, saved.
constexpr uint8_t kModePageControls[] = {0, 2, 3};
constexpr uint8_t kModeChangeableValues = 1;

// What the answer must hold for the sense to count.
enum ModeSenseNeed : uint8_t {
    modeNeedPage,     // a first page of the code asked for (any page for 3Fh)
    modeNeedHeader,   // the header and block descriptor
};

// Refuses a page code above 3Fh before sending anything. On success the
// data counts as sensed from target, its first page current. A failed
// command leaves its outcome in status, for the screen's report.
ModeResult ModePageSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                         uint8_t pageCode, ModeSenseNeed need, ModeBuffers& buffers);

// Back to what was held before the last sense (its form could not be built).
void ModeSenseUndo(ModeBuffers& buffers);
