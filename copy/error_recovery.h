#pragma once

// A drive's error-recovery page (01h) for the length of a copy: the
// changeable flags of its first flags byte (automatic reallocation, error
// reporting...) cleared by Mode Select, so that the drive reports every
// error, and put back as they were read once the copy ends.

#include <array>
#include <cstddef>
#include <cstdint>

#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

constexpr size_t kRecoveryData = 255;

struct ErrorRecoveryHold {
    bool held = false;          // the flags were cleared: they are to go back
    uint8_t length = 0;         // of the mode data sent
    size_t flagsByte = 0;       // page byte 2 in the mode data
    uint8_t flags = 0;          // its value as read
    std::array<uint8_t, kRecoveryData> data{};
};

enum RecoveryStep : uint8_t {
    recoveryCleared,       // the flags are cleared (or none was changeable): hold.held
    recoveryRefused,       // the drive refused the page with ILLEGAL REQUEST: nothing changed
    recoveryUnusable,      // its answer cannot be selected back: nothing changed
    recoveryFailed,        // a command failed, reported as "Mode Sense - " or "Mode Select - " and the name
};

// Mode Sense (6) of page 01h: the header, the page header, the whole page,
// then its changeable mask; then Mode Select (6) with the flags cleared.
RecoveryStep ErrorRecoveryClear(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, const char* name,
                                ErrorRecoveryHold& hold);

// Mode Select (6) of the page as it was read, when it is held. rcOk, or
// rcFailed (reported as "Mode Select (restore) - " and the name).
uint16_t ErrorRecoveryRestore(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, const char* name,
                              ErrorRecoveryHold& hold);
