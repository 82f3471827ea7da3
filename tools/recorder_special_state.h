#pragma once

// Bringing a drive into a state where its reserved area answers the
// drive-log read, and out of it again: special mode through vendor mode
// page 0 (after Change Definition 03h where the drive needs it), else the
// operator's special code.

#include <cstdint>
#include <string>

#include "scsi/adapter.h"
#include "scsi/target_table.h"

struct SpecialState {
    bool modeSwitched = false;        // special mode was switched on here
    bool definitionChanged = false;   // Change Definition 03h was sent here
    bool codeLoaded = false;          // special code was downloaded here
};

// True when a drive-log read of the base block answers; message says why not.
bool SpecialStateEnter(AdapterHandle* adapter, const TargetEntry& entry, const std::string& specialCodePath,
                       SpecialState& state, std::string& message);
// Takes back what SpecialStateEnter changed (special code stays until power-off).
void SpecialStateLeave(AdapterHandle* adapter, const TargetEntry& entry, const SpecialState& state);
