#pragma once

// Special mode: the state in which a drive of classes 9 to 13 keeps its
// product code and lets its reserved area be read, set and cleared through
// the five low bits of the first parameter byte of vendor mode page 0; and
// what one dump did to a target, so that every way out of the dump puts the
// drive back as it was found.

#include <cstdint>
#include <span>

#include "logdump/dump_sections.h"

// Answers beside the ResultCode values.
enum SpecialModeStep : uint16_t {
    specialCodeNeeded = 15,   // the drive takes no special mode: special code must be loaded
};

// On: answers rcOk at once when the reserved area can already be read;
// otherwise sets the bits and reads again. Off: clears the bits (nothing is
// probed first). rcOk, rcFailed (the drive refuses special mode or its page
// 0 is missing) or rcCommandError; failures are reported as the drive's
// answer asks. buffer: at least one reserved-area block and 255 bytes.
uint16_t SpecialModeSwitch(DumpDrive& drive, std::span<uint8_t> buffer, bool on);

struct DumpDriveChanges {
    bool modeSet = false;             // special mode is switched off when the dump ends
    bool definitionChanged = false;   // Change Definition 01h puts the definition back
    bool codeLoaded = false;          // special code runs until the drive's power is cycled
};

// Special mode for a dump, with Change Definition 03h first where the drive
// asks for it. Answers rcOk (the reserved area can be read; nothing to do
// for a target without the special-code flag), specialCodeNeeded, or
// rcFailed. changes records what has to be undone.
uint16_t SpecialModeEnter(DumpDrive& drive, std::span<uint8_t> buffer, DumpDriveChanges& changes);

// Undoes what changes records: special mode off, then the definition back,
// each tried; answers rcOk or the first failure (reported).
uint16_t SpecialModeLeave(DumpDrive& drive, std::span<uint8_t> buffer, DumpDriveChanges& changes);
